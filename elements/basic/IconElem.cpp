/*
 * Shows one icon from a list, either at one of three fixed square sizes or at a free size.
 * activeTabIndex picks the picture, and thickness holds a size code that sizeCode checks and
 * sideFor turns into a side length. resize applies that side, lays out the view and reloads the
 * picture, so both fields take effect there. The popover's buttons and segments change the fields
 * through iconButtonClick and segmentChanged, which log the state before and after the change when
 * there is a history.
 */
#include "elements/basic/IconElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/ScrollView.h"
#include "platform/views/SegmentedControl.h"

namespace wm {

namespace {

// Icons per row of the chooser: j % kColumns is the column and j / kColumns the row.
constexpr int kColumns = 5;

}  // namespace

// Built on the first call and returned by reference from then on. New names belong at the end: one
// inserted at position 5 would make a stored 5 or higher show the icon before the one that was
// chosen.
const std::vector<std::string>& IconElem::iconTable() {
    // Files store the index, so this order is part of the file format.
    static const std::vector<std::string> table = {
        "obj_icon.png",
        "icon_arrow_download_flat.png",
        "icon_arrow_goleft_flat.png",
        "icon_arrow_goright_flat.png",
        "icon_arrow_jumpback_flat.png",
        "icon_arrow_jumpto_flat.png",
        "icon_arrow_redo_flat.png",
        "icon_arrow_refresh_flat.png",
        "icon_arrow_undo_flat.png",
        "icon_arrows_down_flat.png",
        "icon_arrows_downleft_flat.png",
        "icon_arrows_downright_flat.png",
        "icon_arrows_left_flat.png",
        "icon_arrows_right_flat.png",
        "icon_arrows_up_flat.png",
        "icon_arrows_upleft_flat.png",
        "icon_arrows_upright_flat.png",
        "icon_toolbar_help_flat.png",
        "icon_toolbar_info_flat.png",
        "icon_char_cent_flat.png",
        "icon_char_dollar_flat.png",
        "icon_char_eurosign_flat.png",
        "icon_char_minus_flat.png",
        "icon_char_plus_flat.png",
        "icon_char_pound_flat.png",
        "icon_char_copyright_large_flat.png",
        "icon_char_registered_flat.png",
        "icon_char_trademark_flat.png",
        "icon_char_yen_flat.png",
        "icon_circle_dot_flat.png",
        "icon_circle_goleft_flat.png",
        "icon_circle_goright_flat.png",
        "icon_circle_infocircle_flat.png",
        "icon_circle_plus_flat.png",
        "icon_circle_x_flat.png",
        "icon_circle_stopsign_flat.png",
        "icon_emo_happyface_flat.png",
        "icon_emo_sadface_flat.png",
        "icon_lock_flat.png",
        "icon_lock_unlock_flat.png",
        "icon_media_button_start_flat.png",
        "icon_media_button_stop_flat.png",
        "icon_media_button_play_flat.png",
        "icon_media_button_end_flat.png",
        "icon_media_button_fastforward_flat.png",
        "icon_media_button_rewind_flat.png",
        "icon_media_button_pause_flat.png",
        "icon_media_camera_flat.png",
        "icon_media_film_flat.png",
        "icon_media_mic_flat.png",
        "icon_media_music_flat.png",
        "icon_media_videocamera_flat.png",
        "icon_media_volumeoff_flat.png",
        "icon_media_volumeon_flat.png",
        "icon_mobile_3G_flat.png",
        "icon_mobile_battery_flat.png",
        "icon_mobile_contact_flat.png",
        "icon_mobile_contacts_flat.png",
        "icon_mobile_magnifyingglass_flat.png",
        "icon_mobile_pages_flat.png",
        "icon_mobile_phone_flat.png",
        "icon_mobile_reception_bars_flat.png",
        "icon_mobile_reception_wireless_flat.png",
        "icon_mobile_voicemail_flat.png",
        "icon_shapes_heart_flat.png",
        "icon_shapes_star_flat.png",
        "icon_square_plus_flat.png",
        "icon_square_minus_flat.png",
        "icon_time_alarmclock_flat.png",
        "icon_time_clock_flat.png",
        "icon_tool_addpage_flat.png",
        "icon_tool_copy_flat.png",
        "icon_tool_edit_flat.png",
        "icon_tool_file_flat.png",
        "icon_tool_newfile_flat.png",
        "icon_tool_pages_flat.png",
        "icon_tool_paste_flat.png",
        "icon_toolbar_attachment_flat.png",
        "icon_toolbar_cut_flat.png",
        "icon_toolbar_envelope_flat.png",
        "icon_toolbar_filefolder_flat.png",
        "icon_toolbar_filefolder_open_flat.png",
        "icon_toolbar_hide_flat.png",
        "icon_toolbar_image_flat.png",
        "icon_toolbar_link_flat.png",
        "icon_toolbar_print_flat.png",
        "icon_toolbar_read_flat.png",
        "icon_toolbar_save_flat.png",
        "icon_toolbar_settings_flat.png",
        "icon_toolbar_trashcan_flat.png",
        "icon_tri_filledtriangle_down_flat.png",
        "icon_tri_filledtriangle_left_flat.png",
        "icon_tri_filledtriangle_right_flat.png",
        "icon_tri_filledtriangle_up_flat.png",
        "icon_triangle_down_flat.png",
        "icon_triangle_left_flat.png",
        "icon_triangle_right_flat.png",
        "icon_triangle_up_flat.png",
        "icon_web_bulb_flat.png",
        "icon_web_calculator_flat.png",
        "icon_web_calendar_flat.png",
        "icon_web_checkmark_flat.png",
        "icon_web_cursor_flat.png",
        "icon_web_flag_flat.png",
        "icon_web_geolocation_flat.png",
        "icon_web_graph_bar_flat.png",
        "icon_web_graph_pie_flat.png",
        "icon_web_home_flat.png",
        "icon_web_loading_flat.png",
        "icon_web_monitor_flat.png",
        "icon_web_pencil_flat.png",
        "icon_web_pushpin_flat.png",
        "icon_web_recycle_flat.png",
        "icon_web_rss_flat.png",
        "icon_web_shoppingcart_flat.png",
        "icon_web_speechbubble_flat.png",
        "icon_web_thumbnail_flat.png",
        "icon_web_warning_flat.png",
        "icon_facebook.png",
        "icon_twitter.png",
    };
    return table;
}

// thickness is a size code here, not a line width. The side for kMedium is 50, the same as the
// size set above, so the first layout leaves the size as it is.
IconElem::IconElem() {
    size = {50, 50};
    activeTabIndex = 0;
    thickness = kMedium;
}

// The range test is negated so that NaN, which fails both comparisons, also ends up as kCustom. It
// has to come before the cast, because converting a float that does not fit an int is undefined.
// Within the range a fraction is cut off, so 2.7 reads as 2.
int IconElem::sizeCode() const {
    // A code no segment offers (a file may carry any number) is the free size everywhere.
    if (!(thickness >= 0 && thickness < 4)) return kCustom;
    return static_cast<int>(thickness);
}

// 0 means that the code fixes no side; resize then leaves the size alone.
float IconElem::sideFor(int code) {
    switch (code) {
        case kLarge:
            return 75;
        case kMedium:
            return 50;
        case kSmall:
            return 25;
        default:
            return 0;
    }
}

// An index outside iconFilenames clears the picture instead of reading past the list: with 3
// names, both 3 and -1 set null.
void IconElem::reloadImage() {
    if (!iconArea) return;
    const bool known = activeTabIndex >= 0 && static_cast<std::size_t>(activeTabIndex) < iconFilenames.size();
    iconArea->setImage(known ? ui::Image::named(iconFilenames[static_cast<std::size_t>(activeTabIndex)])
                             : nullptr);
}

void IconElem::constructView() {
    beginConstructView(iconArea);
    if (!beginElementBuild(*this)) return;
    // The first name only fills the new view for a moment; the resize below calls reloadImage,
    // which sets the picture for activeTabIndex.
    iconArea = std::make_shared<ui::ImageView>(
        iconFilenames.empty() ? nullptr : ui::Image::named(iconFilenames.front()));
    elementView->addSubview(iconArea);
    resize();
}

void IconElem::destroyView() { takeAwayPiece(iconArea); }

// The fixed side is written into size before the base layout, so Element::resize already works
// with the square. This overwrites a free size for good: a 60 by 80 icon set to the small code
// becomes 25 by 25.
void IconElem::resize() {
    if (const float side = sideFor(sizeCode()); side > 0) size = {side, side};
    Element::resize();
    // With a width of 50, tl.x = 10 and br.x = 0 the picture starts at x = 22 and is 40 wide, so
    // its right edge stays at 62 while the left one is dragged.
    framePiece(iconArea, {tl.x + 12, tl.y + 12, size.width + br.x - tl.x, size.height + br.y - tl.y});
    reloadImage();
}

// The base decides on the markers first; this override can only hide more of them. An element that
// is not selected keeps what the base set.
void IconElem::setResizeFrameDisplay() {
    Element::setResizeFrameDisplay();
    if (!isSelected) return;
    // Markers only at the free size: a fixed size would snap back at the next layout. At the
    // free size the base's choice stands (a small icon shows its corners, as every layout of a
    // small element leaves them), so the markers do not change from one call to the next.
    if (!isLocked && sizeCode() == kCustom) return;
    // Reached when the selected icon is locked or has a fixed size.
    for (const auto& marker : resizerMarkerViews) marker->setHidden(true);
}

// While the icon belongs to a living group its size code does not matter; on its own it can be
// dragged only at the free size. A locked icon is refused in both cases.
bool IconElem::canResizeWithMarker(ResizeMarker marker) const {
    if (isLocked || marker == ResizeMarker::None) return false;
    return group.lock() || sizeCode() == kCustom;
}

// Changes and shows the icon without logging; iconButtonClick puts the log entries around it.
void IconElem::doActiveIndex(std::int32_t index) {
    activeTabIndex = index;
    reloadImage();
}

void IconElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // When no shared_ptr owns the popover, weak_from_this gives an empty pointer and popCont ends
    // up empty, where shared_from_this would throw.
    popCont = std::dynamic_pointer_cast<ElementPropertiesViewController>(popover.weak_from_this().lock());
    const auto weak = weak_from_this();

    auto chooser = PropertyRow::make(154, "Icon:", 60);
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{60, 5, 230, 149});
    // The division counts full rows, and the extra 40 makes room for a partly filled last one: 12
    // icons would give 40 * 2 + 40 = 120, exactly the bottom of the third row at 85 + 35.
    scroll->setContentSize({230, 40.0f * (kIconCount / kColumns) + 40});
    scroll->showsVerticalScrollIndicator = true;
    // Bounded by the list as well as the constant, so a shorter list gives fewer buttons and no
    // bad index.
    for (int j = 0; j < kIconCount && j < static_cast<int>(iconFilenames.size()); ++j) {
        // Cells are 44 apart across and 40 apart down: j = 7 is column 2, row 1, at (88, 45).
        auto button = std::make_shared<ui::Button>(
            ui::Rect{44.0f * (j % kColumns), 40.0f * (j / kColumns) + 5, 35, 35}, ui::ButtonType::Custom);
        button->setBackgroundImage(ui::Image::named(iconFilenames[static_cast<std::size_t>(j)]));
        // The tag carries the icon's index to iconButtonClick.
        button->tag = j;
        button->addTarget(
            chooser.get(),
            [weak](ui::Control& sender, const ui::Event*) {
                if (auto self = std::static_pointer_cast<IconElem>(weak.lock()))
                    self->iconButtonClick(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        scroll->addSubview(button);
    }
    chooser->addSubview(scroll);
    popover.rowViews.push_back(chooser);

    auto sizeRow = PropertyRow::make(44, "Size:", 60);
    auto segments =
        std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Lrg", "Med", "Sm", "Cust"});
    segments->setFrame({60, 5, 220, 36});
    const int code = sizeCode();
    // Fixed codes count from 1 and segments from 0, so code 2 selects segment 1, "Med".
    // segmentChanged reverses this mapping, and the two have to change together.
    segments->setSelectedSegmentIndex(code == kCustom ? 3 : code - 1);
    segments->addTarget(
        sizeRow.get(),
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = std::static_pointer_cast<IconElem>(weak.lock()))
                self->segmentChanged(static_cast<ui::SegmentedControl&>(sender));
        },
        ui::ControlEventValueChanged);
    sizeRow->addSubview(segments);
    popover.rowViews.push_back(sizeRow);

    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

// Logs the index once before and once after the change, so both values are on record. The icon
// changes even when there is no history. shared_from_this needs a shared_ptr to own the element
// already.
void IconElem::iconButtonClick(ui::Button& button) {
    auto self = shared_from_this();
    HistoryManager* history = this->history();
    if (history) history->logActiveIndexAction(self, activeTabIndex);
    doActiveIndex(button.tag);
    if (history) history->logActiveIndexAction(self, activeTabIndex);
}

void IconElem::segmentChanged(ui::SegmentedControl& control) {
    const int segment = control.selectedSegmentIndex();
    // An index outside the four segments changes nothing and leaves no log entry.
    if (segment < 0 || segment > 3) return;
    auto self = shared_from_this();
    HistoryManager* history = this->history();
    // The rectangle too: a fixed code squares the icon, and undo must bring a free size back.
    if (history) history->logMoveAction({self});
    // Logs the checked code, not the raw field, so an out-of-range thickness is recorded as
    // kCustom. The thickness pair lies inside the move pair, with the change itself in the middle.
    if (history) history->logThicknessAction(self, sizeCode());
    thickness = static_cast<float>(segment == 3 ? kCustom : segment + 1);
    // Both calls read the size code, so they have to follow the assignment: the first settles
    // which markers show, the second applies the new side.
    setResizeFrameDisplay();
    resize();
    ElementRows::showSizeInPopover(*this);  // a fixed code squares it under the fields
    if (history) history->logThicknessAction(self, sizeCode());
    if (history) history->logMoveAction({self});
}

// thickness is copied raw, so an out-of-range value stays in the copy and reads as kCustom there
// too.
void IconElem::copyExtraFieldsTo(Element& copy) const {
    copy.activeTabIndex = activeTabIndex;
    copy.thickness = thickness;
}

void IconElem::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    // A view may or may not exist after decoding; one that does is pointed at this element.
    if (elementView) elementView->parentElement = this;
}

}  // namespace wm
