#pragma once

// When the data file is read again after it changed on disk. Changes are
// gathered until they have been quiet for a moment, so that a save is read
// once and not while half written. A file that cannot be opened (an editor
// still holds it) is tried again after the same pause, a limited number of
// times; a file that is gone is not tried again until it changes. Changes
// that come in while the file is being read wait for the read to end.
//
// The owner runs one quiet timer: it (re)starts it whenever an operation
// here returns true, and reads the file when QuietPeriodOver says so.
class CReloadSchedule {
  public:
    enum class Outcome {
        Read,       // the file was read
        Gone,       // there is no file
        Unopenable, // it exists but could not be opened or read
    };

    static constexpr unsigned kQuietMs = 500;
    // Reads of one change, the first included, while the file stays unopenable.
    static constexpr int kMaxTries = 20;

    // The first read runs from the start, until Finished reports it.
    CReloadSchedule() = default;

    // The file changed. True: (re)start the quiet timer.
    bool Changed();
    // The quiet timer fired; it has run out. True: read the file now, then
    // call Finished.
    bool QuietPeriodOver();
    // The read has ended. True: start the quiet timer again.
    bool Finished(Outcome outcome);

    bool Reading() const { return m_bReading; }

  private:
    bool m_bReading = true;
    bool m_bChangedWhileReading = false;
    int m_nTries = 0;
};
