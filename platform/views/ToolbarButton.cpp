/*
 * Measures, draws and handles taps for one bar button item, reading title, picture, width and
 * style from it on each use and keeping no copy. The item is held weakly, so it is locked before
 * use, and a missing one gives an empty title, zero width and no drawing. The enabled state is the
 * exception: update() copies it into the control, so it must be called again when the item
 * changes.
 */
#include "platform/views/ToolbarButton.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/ControlDrawing.h"

namespace ui {

namespace {

constexpr float kRadius = 5;
constexpr float kBorderedPadding = 10;
constexpr float kPlainPadding = 6;
constexpr float kMinimumBordered = 30;

Font titleFont() { return Font::boldSystemFont(12); }

// The system items are glyphs on the tablet; their names stand in for them here.
std::string systemTitle(BarButtonSystemItem item) {
    // The two spaces have no title, and a value outside the listed ones reaches the empty string
    // after the switch.
    switch (item) {
        case BarButtonSystemItem::Done:
            return "Done";
        case BarButtonSystemItem::Cancel:
            return "Cancel";
        case BarButtonSystemItem::Edit:
            return "Edit";
        case BarButtonSystemItem::Save:
            return "Save";
        case BarButtonSystemItem::Add:
            return "+";
        case BarButtonSystemItem::FlexibleSpace:
        case BarButtonSystemItem::FixedSpace:
            return "";
        case BarButtonSystemItem::Compose:
            return "Compose";
        case BarButtonSystemItem::Reply:
            return "Reply";
        case BarButtonSystemItem::Action:
            return "Action";
        case BarButtonSystemItem::Organize:
            return "Organize";
        case BarButtonSystemItem::Bookmarks:
            return "Bookmarks";
        case BarButtonSystemItem::Search:
            return "Search";
        case BarButtonSystemItem::Refresh:
            return "Refresh";
        case BarButtonSystemItem::Stop:
            return "Stop";
        case BarButtonSystemItem::Camera:
            return "Camera";
        case BarButtonSystemItem::Trash:
            return "Trash";
        case BarButtonSystemItem::Play:
            return "Play";
        case BarButtonSystemItem::Pause:
            return "Pause";
        case BarButtonSystemItem::Rewind:
            return "Rewind";
        case BarButtonSystemItem::FastForward:
            return "Fast Forward";
        case BarButtonSystemItem::Undo:
            return "Undo";
        case BarButtonSystemItem::Redo:
            return "Redo";
    }
    return "";
}

}  // namespace

ToolbarButton::ToolbarButton(const std::shared_ptr<BarButtonItem>& item) : Control(Rect{}), item_(item) {
    // The handler captures a weak pointer, so the button does not keep its item alive. It asks the
    // item whether it is enabled, since the control's own flag is only as fresh as the last
    // update(). The locked pointer keeps the item alive while its action runs.
    std::weak_ptr<BarButtonItem> weak = item;
    addTarget(
        this,
        [weak](Control&, const Event*) {
            auto it = weak.lock();
            if (it && it->enabled() && it->action) it->action(*it);
        },
        ControlEventTouchUpInside);
    update();
}

std::string ToolbarButton::shownTitle() const {
    auto it = item_.lock();
    if (!it) return {};
    // A title set on a system item wins: Save without a title shows "Save", with the title "Store"
    // it shows "Store".
    if (it->systemItem() && it->title().empty()) return systemTitle(*it->systemItem());
    return it->title();
}

void ToolbarButton::update() {
    auto it = item_.lock();
    setEnabled(it && it->enabled());
    setNeedsDisplay();
}

float ToolbarButton::preferredWidth() const {
    auto it = item_.lock();
    if (!it) return 0;
    // A positive width is taken as it is, even below the bordered minimum; zero or less means the
    // content decides.
    if (it->width() > 0) return it->width();
    bool bordered = it->style() != BarButtonItemStyle::Plain;
    float pad = bordered ? kBorderedPadding : kPlainPadding;
    float content = it->image() ? it->image()->size().width : measureText(shownTitle(), titleFont()).width;
    // A picture 8 wide asks for 8 + 2 * 10 = 28 in a bordered button, raised to 30; a plain one
    // gets 8 + 2 * 6 = 20, having no minimum.
    return std::max(bordered ? kMinimumBordered : 0.0f, content + 2 * pad);
}

void ToolbarButton::drawRect(GraphicsContext& ctx, Rect rect) {
    auto it = item_.lock();
    if (!it) return;
    ctx.saveState();
    // The layer fades face, border and title as one picture. The matching end call tests enabled()
    // again, so nothing in between may change it.
    if (!enabled()) ctx.beginTransparencyLayer(controlstyle::kDisabledAlpha);
    Rect face = rect.inset(0.5f, 0.5f);
    switch (it->style()) {
        case BarButtonItemStyle::Plain:
            if (highlighted()) {
                ctx.setFillColor(Color::white(1, 0.3f));
                ctx.fillEllipse(face);
            }
            break;
        case BarButtonItemStyle::Bordered:
        case BarButtonItemStyle::Done: {
            bool done = it->style() == BarButtonItemStyle::Done;
            Color top = done ? Color::rgba(0.35f, 0.58f, 0.95f) : Color::white(1, 0.22f);
            Color bottom = done ? controlstyle::tint() : Color::white(1, 0.05f);
            controlstyle::fillGradient(ctx, face, kRadius, top, bottom);
            if (highlighted()) {
                ctx.setFillColor(Color::white(0, 0.25f));
                ctx.fillRoundedRect(face, kRadius);
            }
            controlstyle::strokeInside(ctx, rect, kRadius, Color::white(0, 0.45f));
            break;
        }
    }
    if (const ImagePtr& image = it->image()) {
        Size s = image->size();
        // Pictures shrink to fit but are not enlarged: 40 by 20 in a 30 by 24 button gives min(1,
        // 26/40, 20/20) = 0.65, so 26 by 13. Dividing by at least 1 avoids a division by zero for
        // an empty picture.
        float scale = std::min({1.0f, (rect.width() - 4) / std::max(1.0f, s.width),
                                (rect.height() - 4) / std::max(1.0f, s.height)});
        // In a button less than 4 wide or high the scale is negative, so it is held at zero.
        Size d{s.width * std::max(0.0f, scale), s.height * std::max(0.0f, scale)};
        ctx.drawImage(*image, {rect.midX() - d.width / 2, rect.midY() - d.height / 2, d.width, d.height});
    } else {
        controlstyle::drawCentered(ctx, shownTitle(), rect.inset(2, 0), titleFont(), Color::whiteColor());
    }
    if (!enabled()) ctx.endTransparencyLayer();
    ctx.restoreState();
}

}  // namespace ui
