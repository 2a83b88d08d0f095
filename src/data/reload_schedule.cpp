#include "data/reload_schedule.h"

bool CReloadSchedule::Changed() {
    if (m_bReading) {
        m_bChangedWhileReading = true;
        return false;
    }
    // A new change deserves the full number of tries.
    m_nTries = 0;
    return true;
}

bool CReloadSchedule::QuietPeriodOver() {
    if (m_bReading) {
        // Only a timer started before this read can get here: read again after it.
        m_bChangedWhileReading = true;
        return false;
    }
    m_bReading = true;
    ++m_nTries;
    return true;
}

bool CReloadSchedule::Finished(Outcome outcome) {
    m_bReading = false;
    if (m_bChangedWhileReading) {
        m_bChangedWhileReading = false;
        m_nTries = 0;
        return true;
    }
    // Only reads started here are tried again; the first one reports its own failure.
    if (outcome == Outcome::Unopenable && m_nTries > 0 && m_nTries < kMaxTries) return true;
    m_nTries = 0;
    return false;
}
