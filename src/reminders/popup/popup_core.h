#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "reminders/popup/image_manager.h"
#include "reminders/popup/paint_manager.h"
#include "reminders/popup/popup_frame.h"
#include "reminders/popup/popup_host.h"
#include "reminders/popup/popup_item.h"

enum PopupState { PopupClosed = 0, PopupExpanding = 1, PopupShowing = 2, PopupCollapsing = 3 };

enum PopupAnimation {
    AnimateNone = 0,   // shows and goes at once
    AnimateFade = 1,   // full size; opacity rises from 0 and falls back to it
    AnimateSlide = 2,  // grows up from the bottom edge and shrinks back down
    AnimateUnfold = 3, // grows out of the bottom-right corner and back into it
};

// The popup's state machine, animation, items and mouse handling, without
// the window: everything the window does goes through the PopupHost.
class CPopupCore {
  public:
    // Where a pointer that has left the popup is.
    static constexpr Point kNowhere{-1, -1};

    // The popup sits in the bottom-right corner of `workArea` until it is
    // placed otherwise.
    CPopupCore(PopupHost& host, const PopupPaintSource& paintSource, const Rect& workArea);
    CPopupCore(const CPopupCore&) = delete;
    CPopupCore& operator=(const CPopupCore&) = delete;
    // Does not dismiss: the window side must do that while it still exists.
    ~CPopupCore();

    // Puts the item last and numbers it with its place.
    CPopupItem* AppendItem(std::unique_ptr<CPopupItem> item);
    void ClearItems();
    // Stores the icon under the item's key: kind 1 normal, 2 hot, any other
    // pressed. Only items of this popup take icons.
    bool AttachIcon(const CPopupItem& item, PopupIcon icon, int kind);
    // The icon under the item's key, or none.
    const CImageManagerIcon* IconOf(const CPopupItem& item) const;
    bool IsHot(const CPopupItem& item) const { return m_pHotItem == &item; }
    bool IsPressed(const CPopupItem& item) const { return m_pPressedItem == &item; }
    // 0 classic, 1 flat, 2 gradient, 3 soft, any other number the plain
    // painter.
    void SelectTheme(int number);
    // The DPI of the monitor the popup shows on; its painter draws at it.
    // Item rectangles and the size are the creator's to scale.
    void SetScale(const PopupScale& scale);
    const PopupScale& Scale() const { return m_scale; }
    // Starts expanding a popup whose window exists; false unless closed.
    bool StartOpening();
    // Destroys the window at once and reports PopupClosed. The owner may
    // delete this popup inside that report: callers return straight away.
    bool Dismiss();
    // The last appended item containing the point, or none.
    CPopupItem* ItemAt(Point point) const;
    void Repaint();
    // The rectangle the whole popup occupies on the screen.
    Rect FullRect() const;
    // Takes another size (its items laid out anew at another DPI), keeping
    // the anchor, the state and the opacity: the frames of a running
    // animation keep their distances from the anchor in proportion to the
    // size, and a window already shown takes the new size at once.
    void Resize(int width, int height);
    // Moves the bottom-right corner to (x, y), with the frames of a running
    // animation, and a window already shown along with it.
    void MoveAnchor(int x, int y);

    // The window's events.
    void OnWindowCreated();
    // A tick of a timer; an animation timer's tick may bring several steps
    // that came due together.
    void OnTimer(unsigned id, unsigned steps = 1);
    void OnMouseMove(Point point);
    void OnMouseLeave() { OnMouseMove(kNowhere); }
    void OnLButtonDown(Point point);
    void OnLButtonUp(Point point);
    void OnCaptureChanged();
    // Background and items, drawn at the full popup size.
    void Paint(PopupCanvas& dc);

    std::unique_ptr<CPopupPaintManager> m_pPainter;
    std::vector<std::unique_ptr<CPopupItem>> m_arrItems;
    CPopupItem* m_pHotItem = nullptr;
    CPopupItem* m_pPressedItem = nullptr;
    PopupAnimation m_nAnimation = AnimateNone;
    PopupState m_nState = PopupClosed;
    int m_nWidth = 170;
    int m_nHeight = 130;
    int m_nAnchorX = 0;
    int m_nAnchorY = 0;
    int m_nOpacity = 255;
    int m_nAppliedOpacity = 255;
    unsigned m_uDisplayTime = 5000;
    unsigned m_uAnimationTime = 256;
    unsigned m_uStepInterval = 16;
    unsigned m_nStepsLeft = 0;
    int m_nTheme = 0;
    PopupFrame m_frameTarget;
    PopupFrame m_frameCurrent;
    std::unique_ptr<CImageManager> m_pImageManager;
    bool m_bMouseInside = false;

  private:
    void HandleItemClick(CPopupItem& item);
    void BeginExpand(bool fromStart);
    void BeginCollapse();
    void EnterShowing();
    void SetState(PopupState state);
    bool ApplyOpacity(int alpha);
    void ApplyCurrentFrame();
    void AnimationStep(int stepsLeft);
    unsigned TotalSteps() const;
    PopupFrame FullFrame() const;

    PopupHost& m_host;
    const PopupPaintSource& m_paintSource;
    PopupScale m_scale;
    // The rectangle last given to the window; none until it is first shown.
    std::optional<Rect> m_shownRect;
};
