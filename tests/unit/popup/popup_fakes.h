/*
 * Fakes for what a popup needs from the system: colours and a font to paint with, and a window to
 * live in. The two system colour states feed a real colour manager inside the paint source. The
 * host opens no window and fires no timers; it answers the popup from flags that a test can set,
 * and keeps counters and logs of what was asked.
 */
#pragma once
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reminders/popup/color_manager.h"
#include "reminders/popup/paint_manager.h"
#include "reminders/popup/popup_host.h"

// System colours of the classic Windows look (no visual style).
inline ColorSystemState ClassicSystem() {
    ColorSystemState s;
    // Indexes not set below keep 010203, so a painter that uses one of them shows it in the
    // recorded commands.
    for (auto& c : s.sysColors)
        c = MakeRgb(1, 2, 3);
    s.sysColors[5] = MakeRgb(255, 255, 255);  // window
    s.sysColors[13] = MakeRgb(10, 36, 106);   // highlight
    s.sysColors[15] = MakeRgb(212, 208, 200); // button face
    s.sysColors[16] = MakeRgb(128, 128, 128); // button shadow
    s.sysColors[18] = MakeRgb(0, 0, 0);       // button text
    s.sysColors[20] = MakeRgb(255, 255, 255); // button highlight
    return s;
}

inline ColorSystemState LunaSystem(const std::u16string& colorName) {
    // The system colours stay classic; only the visual style's state differs, with colorName
    // choosing the scheme, such as NormalColor, HomeStead or Metallic.
    ColorSystemState s = ClassicSystem();
    s.themeActive = true;
    s.themeFileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    s.themeColorName = colorName;
    return s;
}

inline PopupFont TestIconTitleFont() {
    PopupFont f;
    f.height = -11;
    f.faceName = u"Tahoma";
    return f;
}

class FakePaintSource : public PopupPaintSource {
  public:
    explicit FakePaintSource(const ColorSystemState& system = ClassicSystem()) : m_colors(system) {}
    const CColorManager& Colors() const override { return m_colors; }
    PopupFont IconTitleFont() const override { return TestIconTitleFont(); }

  private:
    CColorManager m_colors;
};

inline std::string Str(const Rect& r) {
    std::ostringstream s;
    s << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    return s.str();
}

// A window that records what the popup asks of it.
class FakeHost : public PopupHost {
  public:
    bool HasWindow() const override { return window; }
    bool DestroyPopupWindow() override {
        Log("destroy");
        // Timers and mouse tracking end with the window, so later checks find none left.
        window = false;
        tracking = false;
        timers.clear();
        return true;
    }
    void StartTimer(unsigned id, unsigned period) override {
        Log("start " + std::to_string(id) + "/" + std::to_string(period));
        // A set of ids: starting a running timer again leaves one entry. The period is only in the
        // log.
        timers.insert(id);
    }
    void StopTimer(unsigned id) override {
        Log("stop " + std::to_string(id));
        timers.erase(id);
    }
    void MoveWindowTo(const Rect& r) override {
        // Moves are counted below in any case but logged only when a test sets logFrames.
        if (logFrames) Log("move " + Str(r));
        ++moves;
        rect = r;
    }
    void InvalidateWindow() override { ++repaints; }
    void UpdateWindowNow() override { ++updates; }
    bool SetWindowAlpha(int a) override {
        // The value is recorded even when layered is false and the call reports failure.
        alphas.push_back(a);
        return layered;
    }
    bool ClientContains(Point p) const override {
        // The right and bottom edges are outside: at 329 by 78, (328,77) is in and (329,77) is
        // not.
        return p.x >= 0 && p.y >= 0 && p.x < rect.Width() && p.y < rect.Height();
    }
    bool LeaveTracked() const override { return tracking; }
    // Tracking starts only while the pointer is over the window.
    bool TrackMouseLeave() override {
        Log("track");
        tracking = pointerHere;
        return tracking;
    }
    void CaptureMouse() override {
        Log("capture");
        captured = true;
    }
    void ReleaseMouse() override {
        Log("release");
        captured = false;
    }
    void NotifyOwner(unsigned code, CPopupItem* item) override {
        // Recorded before the callback, so onNotify already finds its own entry.
        notifications.push_back({code, item});
        if (onNotify) onNotify(code, item);
    }

    void Log(const std::string& s) { log.push_back(s); }

    struct Notification {
        unsigned code;
        CPopupItem* item;
    };
    bool window = true;
    bool layered = true;
    bool logFrames = false;
    bool captured = false;
    bool pointerHere = true; // the pointer is over this window, not another
    bool tracking = false;   // a leave report is asked for
    int moves = 0;
    int repaints = 0;
    int updates = 0;
    Rect rect;
    std::set<unsigned> timers;
    std::vector<int> alphas;
    std::vector<std::string> log;
    std::vector<Notification> notifications;
    std::function<void(unsigned, CPopupItem*)> onNotify;
};
