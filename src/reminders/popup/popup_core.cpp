#include "reminders/popup/popup_core.h"

#include <algorithm>
#include <utility>

#include "geometry/dpi_scale.h"
#include "reminders/popup/popup_themes.h"

CPopupCore::CPopupCore(PopupHost& host, const PopupPaintSource& paintSource, const Rect& workArea)
    : m_nAnchorX(workArea.right), m_nAnchorY(workArea.bottom),
      m_pImageManager(std::make_unique<CImageManager>()), m_host(host), m_paintSource(paintSource) {
    m_pPainter = CreatePainter(ThemeClassic, m_paintSource);
}

CPopupCore::~CPopupCore() = default;

CPopupItem* CPopupCore::AppendItem(std::unique_ptr<CPopupItem> item) {
    CPopupItem* added = item.get();
    m_arrItems.push_back(std::move(item));
    added->m_nIndex = static_cast<int>(m_arrItems.size()) - 1;
    return added;
}

void CPopupCore::ClearItems() {
    const bool pressed = m_pPressedItem != nullptr;
    for (auto& item : m_arrItems)
        item.reset();
    m_arrItems.clear();
    m_pHotItem = nullptr;
    m_pPressedItem = nullptr;
    // A press on an item that is gone ends with it; nothing would release
    // the mouse otherwise.
    if (pressed) m_host.ReleaseMouse();
}

bool CPopupCore::AttachIcon(const CPopupItem& item, PopupIcon icon, int kind) {
    const auto ours = std::find_if(m_arrItems.begin(), m_arrItems.end(),
                                   [&item](const auto& own) { return own.get() == &item; });
    if (ours == m_arrItems.end()) return false;
    const ImageKind image = kind == 1 ? ImageKind::Normal : kind == 2 ? ImageKind::Hot : ImageKind::Pressed;
    return m_pImageManager->StoreIcon(item.IconKey(), std::move(icon), image);
}

const CImageManagerIcon* CPopupCore::IconOf(const CPopupItem& item) const {
    return m_pImageManager->FindIcon(item.IconKey());
}

void CPopupCore::SelectTheme(int number) {
    m_pPainter = CreatePainter(number, m_paintSource);
    m_pPainter->SetScale(m_scale);
    Repaint();
    m_nTheme = number;
}

void CPopupCore::SetScale(const PopupScale& scale) {
    m_scale = scale;
    m_pPainter->SetScale(scale);
    Repaint();
}

bool CPopupCore::StartOpening() {
    if (m_nState != PopupClosed) return false;
    BeginExpand(true);
    return true;
}

bool CPopupCore::Dismiss() {
    m_bMouseInside = false;
    m_pPressedItem = nullptr;
    m_pHotItem = nullptr;
    if (!m_host.HasWindow()) return false;
    const bool destroyed = m_host.DestroyPopupWindow();
    SetState(PopupClosed); // may delete this popup
    return destroyed;
}

CPopupItem* CPopupCore::ItemAt(Point point) const {
    for (auto it = m_arrItems.rbegin(); it != m_arrItems.rend(); ++it)
        if ((*it)->m_rcItem.Contains(point)) return it->get();
    return nullptr;
}

void CPopupCore::Repaint() {
    m_host.InvalidateWindow();
}

Rect CPopupCore::FullRect() const {
    return {m_nAnchorX - m_nWidth, m_nAnchorY - m_nHeight, m_nAnchorX, m_nAnchorY};
}

void CPopupCore::Resize(int width, int height) {
    if (width == m_nWidth && height == m_nHeight) return;
    const auto rescaled = [](int distance, int to, int from) {
        return from > 0 ? MulDivRounded(distance, to, from) : distance;
    };
    const auto follow = [&](PopupFrame& frame) {
        frame.left = m_nAnchorX - rescaled(m_nAnchorX - frame.left, width, m_nWidth);
        frame.right = m_nAnchorX - rescaled(m_nAnchorX - frame.right, width, m_nWidth);
        frame.top = m_nAnchorY - rescaled(m_nAnchorY - frame.top, height, m_nHeight);
        frame.bottom = m_nAnchorY - rescaled(m_nAnchorY - frame.bottom, height, m_nHeight);
    };
    follow(m_frameTarget);
    follow(m_frameCurrent);
    m_nWidth = width;
    m_nHeight = height;
    // A window not shown yet, or already closed, takes the size when it next
    // shows; one shown is drawn anew at it.
    if (m_shownRect && m_nState != PopupClosed)
        ApplyCurrentFrame();
    else
        Repaint();
}

void CPopupCore::MoveAnchor(int x, int y) {
    const int dx = x - m_nAnchorX;
    const int dy = y - m_nAnchorY;
    if (dx == 0 && dy == 0) return;
    m_nAnchorX = x;
    m_nAnchorY = y;
    auto move = [dx, dy](PopupFrame& frame) {
        const int alpha = frame.alpha;
        frame = {frame.Offset(dx, dy), alpha};
    };
    move(m_frameTarget);
    move(m_frameCurrent);
    // A window not shown yet, or already closed, is placed when it next shows.
    if (m_shownRect && m_nState != PopupClosed) ApplyCurrentFrame();
}

void CPopupCore::OnWindowCreated() {
    m_nAppliedOpacity = 255;
    m_shownRect.reset();
    m_nState = PopupClosed; // no report: nothing has changed for the owner
}

void CPopupCore::OnTimer(unsigned id, unsigned steps) {
    switch (id) {
    case EXPAND_TIMER:
    case COLLAPSE_TIMER:
        // Steps that came due together are taken together and only the last
        // frame is shown.
        for (unsigned step = 0; step < std::max(steps, 1u); ++step) {
            StepFrame(m_frameCurrent, m_frameTarget, static_cast<int>(m_nStepsLeft));
            if (m_nStepsLeft > 0) --m_nStepsLeft;
            if (m_nStepsLeft == 0) break;
        }
        ApplyCurrentFrame();
        if (m_nStepsLeft > 0) return;
        m_host.StopTimer(id);
        if (id == EXPAND_TIMER)
            EnterShowing();
        else
            Dismiss(); // may delete this popup
        return;
    case DISPLAY_TIMER:
        // The collapse waits for the first tick after the pointer has left.
        if (m_bMouseInside) return;
        m_host.StopTimer(DISPLAY_TIMER);
        BeginCollapse();
        return;
    default:
        return;
    }
}

void CPopupCore::OnMouseMove(Point point) {
    bool inside = m_host.ClientContains(point);
    // Leave tracking is asked for whenever the pointer moves inside without
    // it: a leave report can be lost when the pointer hops from one popup
    // straight into the next, and the popup would stay fully opaque. A
    // pointer that is over another window before tracking starts has left
    // (Windows then reports the leave at once; wine does not), unless it
    // holds an item pressed: the release decides about that one.
    if (inside && !m_host.LeaveTracked() && !m_host.TrackMouseLeave() && !m_pPressedItem) {
        inside = false;
        point = kNowhere;
    }
    if ((inside || m_pPressedItem) && !m_bMouseInside) {
        m_bMouseInside = true;
        ApplyOpacity(255);
    } else if (!inside && !m_pPressedItem && m_bMouseInside) {
        m_bMouseInside = false;
        ApplyOpacity(m_nOpacity);
    }
    if (m_nState == PopupCollapsing) {
        m_host.StopTimer(COLLAPSE_TIMER);
        if (m_nAnimation == AnimateFade)
            EnterShowing();
        else
            BeginExpand(false);
    }
    CPopupItem* hit = ItemAt(point);
    if (hit != m_pHotItem) {
        // While an item is pressed no other item lights up.
        if (m_pPressedItem && hit && hit != m_pPressedItem) hit = nullptr;
        m_pHotItem = hit;
        Repaint();
    }
}

void CPopupCore::OnLButtonDown(Point point) {
    if (m_nState == PopupExpanding) {
        m_nStepsLeft = 0;
        AnimationStep(0);
        m_host.StopTimer(EXPAND_TIMER);
        EnterShowing();
    }
    if (CPopupItem* hit = ItemAt(point)) {
        m_pPressedItem = hit;
        m_host.CaptureMouse();
        Repaint();
    }
}

void CPopupCore::OnLButtonUp(Point point) {
    if (!m_pPressedItem) return;
    CPopupItem* item = m_pPressedItem;
    m_pPressedItem = nullptr;
    m_host.ReleaseMouse();
    Repaint();
    if (item == m_pHotItem)
        HandleItemClick(*item); // may delete this popup
    else
        OnMouseMove(point);
}

void CPopupCore::OnCaptureChanged() {
    if (!m_pPressedItem) return;
    m_pPressedItem = nullptr;
    Repaint();
}

void CPopupCore::Paint(PopupCanvas& dc) {
    m_pPainter->PaintBackground(dc, {0, 0, m_nWidth, m_nHeight});
    for (const auto& item : m_arrItems)
        m_pPainter->PaintItem(dc, *this, *item);
}

void CPopupCore::HandleItemClick(CPopupItem& item) {
    if (item.m_nID == ITEM_ID_CLOSE)
        Dismiss();
    else
        m_host.NotifyOwner(PN_ITEM_CLICKED, &item);
}

void CPopupCore::BeginExpand(bool fromStart) {
    SetState(PopupExpanding);
    m_frameTarget = FullFrame();
    if (fromStart) {
        m_frameCurrent = m_frameTarget;
        if (m_nAnimation == AnimateNone || m_uAnimationTime == 0) {
            ApplyCurrentFrame();
            EnterShowing();
            return;
        }
        switch (m_nAnimation) {
        case AnimateFade:
            m_frameCurrent.alpha = 0;
            break;
        case AnimateSlide:
            m_frameCurrent.top = m_nAnchorY;
            break;
        case AnimateUnfold:
            m_frameCurrent.left = m_nAnchorX;
            m_frameCurrent.top = m_nAnchorY;
            break;
        case AnimateNone:
            break;
        }
        m_nStepsLeft = TotalSteps();
    } else {
        // Reversing a collapse: as many steps back as it had taken.
        const long long back = static_cast<long long>(TotalSteps()) - m_nStepsLeft;
        m_nStepsLeft = static_cast<unsigned>(std::max(1LL, back));
    }
    m_host.StartTimer(EXPAND_TIMER, m_uStepInterval);
    // A fade starts unseen: its window is shown and painted at the first
    // step, so that popups opened together cost little more than their
    // windows until their shared clock runs.
    if (!(fromStart && m_nAnimation == AnimateFade)) ApplyCurrentFrame();
}

void CPopupCore::BeginCollapse() {
    SetState(PopupCollapsing);
    if (m_nAnimation == AnimateNone || m_uAnimationTime == 0) {
        Dismiss(); // may delete this popup
        return;
    }
    switch (m_nAnimation) {
    case AnimateFade:
        m_frameTarget.alpha = 0;
        break;
    case AnimateSlide:
        m_frameTarget.left = m_nAnchorX - m_nWidth;
        m_frameTarget.top = m_nAnchorY;
        m_frameTarget.right = m_nAnchorX;
        m_frameTarget.bottom = m_nAnchorY;
        break;
    case AnimateUnfold:
        m_frameTarget.left = m_nAnchorX;
        m_frameTarget.top = m_nAnchorY;
        m_frameTarget.right = m_nAnchorX;
        m_frameTarget.bottom = m_nAnchorY;
        break;
    case AnimateNone:
        break;
    }
    m_nStepsLeft = TotalSteps();
    m_host.StartTimer(COLLAPSE_TIMER, m_uStepInterval);
    ApplyCurrentFrame();
}

void CPopupCore::EnterShowing() {
    SetState(PopupShowing);
    m_frameCurrent = FullFrame(); // recorded only; the window already shows it
    if (m_uDisplayTime > 0) m_host.StartTimer(DISPLAY_TIMER, m_uDisplayTime);
}

void CPopupCore::SetState(PopupState state) {
    if (state == m_nState) return;
    m_nState = state;
    m_host.NotifyOwner(PN_STATE_CHANGED, nullptr);
}

bool CPopupCore::ApplyOpacity(int alpha) {
    alpha = std::min(alpha, 255);
    if (alpha == m_nAppliedOpacity) return true;
    m_nAppliedOpacity = alpha;
    return m_host.SetWindowAlpha(alpha);
}

void CPopupCore::ApplyCurrentFrame() {
    // A step that only fades leaves the window where it stands and its
    // picture as it is: only the opacity changes.
    const Rect rect = m_frameCurrent;
    const bool moved = !m_shownRect || *m_shownRect != rect;
    if (moved) {
        m_host.MoveWindowTo(rect);
        m_shownRect = rect;
        Repaint();
    }
    // Under the pointer the popup stays fully opaque.
    if (!m_bMouseInside) ApplyOpacity(m_frameCurrent.alpha);
    if (moved) m_host.UpdateWindowNow();
}

void CPopupCore::AnimationStep(int stepsLeft) {
    StepFrame(m_frameCurrent, m_frameTarget, stepsLeft);
    ApplyCurrentFrame();
}

unsigned CPopupCore::TotalSteps() const {
    // A zero interval would divide by zero: it counts as 1 ms.
    const unsigned steps = m_uAnimationTime / std::max(m_uStepInterval, 1u);
    return std::max(steps, 1u);
}

PopupFrame CPopupCore::FullFrame() const {
    return {FullRect(), m_nOpacity};
}
