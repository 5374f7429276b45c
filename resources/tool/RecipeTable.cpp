// The recipe table: every picture the editor loads by name, with its size and how it is drawn.
// Sizes are the frames the pictures fill (palette pictures are 80 points wide and as high as
// their button; device pictures are the element's size); stretched pictures only need the
// proportions of their usual frame.

#include "resources/tool/IconTable.h"
#include "resources/tool/Recipes.h"

namespace art {

namespace {

// Builds the list that ties each picture's file name to its size, its drawing function and the
// parameters for it, and hands that list out read-only. A helper first lays down the fixed rows,
// then appends one icon row per glyph from the icon table, so the icons come last. The accessor
// runs the helper once and keeps the result in a static, so later calls return the same rows. No
// drawing happens here; the rows carry function pointers for the caller to invoke. Some rows also
// point at glyph records that live outside the table, and those records must outlive it.
constexpr Theme R = Theme::Riridu;
// The two short names let the paired theme rows stay on one line and be compared at a glance.
// Classic is also the default in Params, so a row without a theme gets the same value as one that
// says C; the theme rows still spell it out so that both halves of a pair read alike.
constexpr Theme C = Theme::Classic;

// The project list's row icons, light for its dark rows.
const IconGlyph kProjectsGlyph = {"icon_projects.png", 0xf00a};
// This glyph and the one above have rows of their own further down, at 30 by 30 in a light grey,
// while the loop over the icon table uses kIconSize and a dark grey. Those rows store the address
// of these constants, so they must stay at namespace scope; a local inside buildTable would be
// gone by the time a picture is drawn.
const IconGlyph kProjectGlyph = {"icon_project.png", 0xf0f6};

// Width over height of the upright phone frame, taken from the size of obj_iphone.png, about
// 0.533. The decimal point matters: 360 / 675 in integers is 0, and an aspect of 0 means that the
// drawing fills its box. In the 80 by 120 palette picture the height is the limit, since a shape
// of this ratio 120 high is 64 wide. Change it together with the size in the obj_iphone.png row.
const double kPhoneAspect = 360.0 / 675;
// The same for the wide tablet frame, from the size of obj_ipad.png, about 1.278. Here the width
// is the limit: in the 80 by 65 palette picture a shape of this ratio 80 wide is about 62.6 high.
// It belongs with variant 2, the wide frame; the upright variant 3 would need the inverse ratio.
const double kTabletAspect = 1178.0 / 922;

// Gives back a fresh table by value at each call, so code that wants the shared rows should go
// through allRecipes. In the rows the named parameters must follow the order in which Params
// declares them: theme, variant, color, text, inner, aspect, glyph. Members left out keep their
// defaults, so an empty pair of braces means Classic, variant 0, no text, no inner drawing, an
// aspect of 0 and no glyph.
std::vector<Recipe> buildTable() {
    // Where a row has an inner drawing, its variant follows that drawing's numbering:
    // popover_pie.png and obj_pie_graph.png both use 3 with drawChart, and popover_shapes_star.png
    // and obj_shape_star.png both use 4 with drawShape. Renumbering a family therefore means
    // changing its full-size, button and palette rows together. Some rows differ in size alone,
    // such as the two phone keyboards, 320 by 215 and 480 by 162, both variant 0. Nothing here
    // looks for a repeated name, so a new row needs one that neither these rows nor the icon table
    // uses.
    std::vector<Recipe> t = {
        // Flat pieces that the controls stretch to their frames.
        {"horizontal.png", 16, 3, drawSolid, {.color = ink::line}},
        {"vertical.png", 3, 16, drawSolid, {.color = ink::line}},
        {"whitebackground.png", 16, 16, drawSolid, {.color = ink::paper}},
        {"greybackground.png", 16, 16, drawSolid, {.color = ink::fill}},
        {"grey_333.png", 16, 16, drawSolid, {.color = hex(0x333333)}},
        {"grey_555.png", 16, 16, drawSolid, {.color = hex(0x555555)}},
        {"grey_666.png", 16, 16, drawSolid, {.color = hex(0x666666)}},
        {"grey_999.png", 16, 16, drawSolid, {.color = hex(0x999999)}},
        {"grey_ccc.png", 16, 16, drawSolid, {.color = hex(0xcccccc)}},
        {"obj_straight_arrow.png", 16, 10, drawSolid, {.color = ink::line}},

        // Selection markers, frame lines and alignment guides (the guides show unscaled).
        {"blue_dot.png", 17, 19, drawResizeMarker, {}},
        {"blue_horizontal.png", 16, 1, drawSolid, {.color = hex(0x2f7fe0)}},
        {"blue_vertical.png", 1, 16, drawSolid, {.color = hex(0x2f7fe0)}},
        {"guide_horz.png", 4096, 1, drawGuide, {.color = hex(0xe0207a)}},
        {"guide_vert.png", 1, 4096, drawGuide, {.color = hex(0xe0207a)}},

        // Inspector rows and the project list.
        {"popup_field.png", 300, 64, drawPropertyRow, {}},
        {"popup_import_btn.png", 290, 37, drawImportButton, {}},
        {"warning_triangle.png", 40, 40, drawWarningTriangle, {}},
        {"editMenuItem_320x44.png", 320, 44, drawMenuRow, {}},
        {"toolsMenuMockup.png", 300, 18, drawMenuSeparator, {}},
        {"icon_projects.png", 30, 30, drawIcon, {.color = hex(0xc3c3c3), .glyph = &kProjectsGlyph}},
        {"icon_project.png", 30, 30, drawIcon, {.color = hex(0xc3c3c3), .glyph = &kProjectGlyph}},

        // Pieces inside the controls.
        {"obj_radio_on.png", 20, 20, drawRadio, {.variant = 1}},
        {"obj_radio_off.png", 20, 20, drawRadio, {.variant = 0}},
        {"obj_checkbox_on.png", 20, 20, drawCheckBox, {.variant = 1}},
        {"obj_checkbox_off.png", 20, 20, drawCheckBox, {.variant = 0}},
        {"obj_dropdown_arrow.png", 25, 30, drawDropdownArrow, {}},
        {"obj_slider_knob.png", 25, 25, drawSliderKnob, {}},
        {"obj_back_btn_arrow.png", 10, 26, drawBackButtonEnd, {}},
        {"obj_popup_arrow.png", 31, 13, drawPopoverArrow, {.color = ink::fill}},
        {"obj_popup_arrow_white.png", 31, 13, drawPopoverArrow, {.color = ink::paper}},
        {"obj_arrow_head.png", 48, 35, drawArrowHead, {}},
        {"obj_video_arrow.png", 20, 20, drawVideoPlay, {}},
        {"obj_video_volume.png", 20, 20, drawVideoVolume, {}},
        {"obj_video_timeline.png", 70, 10, drawVideoTimeline, {}},
        {"obj_browser_nav.png", 110, 26, drawBrowserButtons, {}},
        {"obj_paperclip.png", 20, 29, drawPaperClip, {}},
        {"obj_icon.png", 75, 75, drawIconPlaceholder, {.color = ink::soft}},

        // Controls drawn as one picture, at the element's size when it is made.
        {"obj_bar_horizontal_graph.png", 200, 200, drawChart, {.variant = 0}},
        {"obj_bar_vert_graph.png", 200, 200, drawChart, {.variant = 1}},
        {"obj_line_graph.png", 200, 200, drawChart, {.variant = 2}},
        {"obj_pie_graph.png", 200, 200, drawChart, {.variant = 3}},
        {"obj_shape_circle.png", 150, 150, drawShape, {.variant = 0}},
        {"obj_shape_rectangle.png", 150, 150, drawShape, {.variant = 1}},
        {"obj_shape_triangle.png", 150, 150, drawShape, {.variant = 2}},
        {"obj_shape_diamond.png", 150, 150, drawShape, {.variant = 3}},
        {"obj_shape_star.png", 150, 150, drawShape, {.variant = 4}},
        {"obj_calendar.png", 300, 200, drawCalendar, {}},
        {"obj_map.png", 320, 480, drawMap, {}},
        {"obj_coverflow.png", 500, 200, drawCoverFlow, {}},
        {"obj_image.png", 200, 200, drawImagePlaceholder, {}},
        {"obj_stickynote.png", 150, 150, drawStickyNote, {}},
        {"obj_bracket.png", 53, 257, drawBracket, {}},
        {"obj_scratch.png", 200, 100, drawScratchOut, {}},
        {"obj_redx.png", 100, 100, drawRedX, {}},

        // Device frames (the screen inside is the device's screen in points) and keyboards.
        {"obj_iphone.png", 360, 675, drawDeviceFrame, {.variant = 0}},
        {"obj_iphone2.png", 675, 360, drawDeviceFrame, {.variant = 1}},
        {"obj_ipad.png", 1178, 922, drawDeviceFrame, {.variant = 2}},
        {"obj_ipad2.png", 922, 1178, drawDeviceFrame, {.variant = 3}},
        {"obj_iphone_portrait_kb.png", 320, 215, drawKeyboard, {.variant = 0}},
        {"obj_iphone_landscape_kb.png", 480, 162, drawKeyboard, {.variant = 0}},
        {"obj_ipad_portrait_kb.png", 768, 264, drawKeyboard, {.variant = 1}},
        {"obj_ipad_landscape_kb.png", 1024, 350, drawKeyboard, {.variant = 1}},

        // The inspector's picture buttons.
        {"btn_textcolor.png", 34, 34, drawChoiceButton, {.variant = 0, .inner = drawColorAreaChoice}},
        {"btn_bgcolor.png", 34, 34, drawChoiceButton, {.variant = 1, .inner = drawColorAreaChoice}},
        {"btn_bordercolor.png", 34, 34, drawChoiceButton, {.variant = 2, .inner = drawColorAreaChoice}},
        {"color_frame.png", 25, 25, drawColorFrame, {}},
        {"popover_arrow_horiz.png", 35, 35, drawChoiceButton, {.variant = 0, .inner = drawArrowChoice}},
        {"popover_arrow_upwards.png", 35, 35, drawChoiceButton, {.variant = 1, .inner = drawArrowChoice}},
        {"popover_arrow_downwards.png", 35, 35, drawChoiceButton, {.variant = 2, .inner = drawArrowChoice}},
        {"popover_arrow_vert.png", 35, 35, drawChoiceButton, {.variant = 3, .inner = drawArrowChoice}},
        {"popover_arrow_lefthead.png", 35, 35, drawChoiceButton, {.variant = 4, .inner = drawArrowChoice}},
        {"popover_arrow_righthead.png", 35, 35, drawChoiceButton, {.variant = 5, .inner = drawArrowChoice}},
        {"popover_bar_horizontal.png", 35, 35, drawChoiceButton, {.variant = 0, .inner = drawChart}},
        {"popover_bar_vert.png", 35, 35, drawChoiceButton, {.variant = 1, .inner = drawChart}},
        {"popover_line.png", 35, 35, drawChoiceButton, {.variant = 2, .inner = drawChart}},
        {"popover_pie.png", 35, 35, drawChoiceButton, {.variant = 3, .inner = drawChart}},
        {"popover_shapes_circle.png", 35, 35, drawChoiceButton, {.variant = 0, .inner = drawShape}},
        {"popover_shapes_rect.png", 35, 35, drawChoiceButton, {.variant = 1, .inner = drawShape}},
        {"popover_shapes_triangle.png", 35, 35, drawChoiceButton, {.variant = 2, .inner = drawShape}},
        {"popover_shapes_diamond.png", 35, 35, drawChoiceButton, {.variant = 3, .inner = drawShape}},
        {"popover_shapes_star.png", 35, 35, drawChoiceButton, {.variant = 4, .inner = drawShape}},

        // Palette pictures, in the order of the All category.
        {"pal_obj_browser.png", 80, 53, palBrowser, {}},
        {"pal_obj_tabpanel.png", 80, 50, palTabPanel, {}},
        {"pal_obj_data_grid.png", 80, 80, palDataGrid, {}},
        {"pal_obj_container.png", 80, 50, palContainer, {}},
        {"pal_obj_textarea.png", 80, 50, palTextArea, {}},
        {"pal_obj_image.png", 80, 77, drawFitted, {.inner = drawImagePlaceholder}},
        {"pal_obj_videoplayer.png", 80, 60, palVideoPlayer, {}},
        {"pal_obj_navbar.png", 80, 30, palNavBar, {}},
        {"pal_obj_scrollbar.png", 80, 45, palScrollBar, {}},
        {"pal_obj_line.png", 80, 30, palLine, {}},
        {"pal_object_cookiecrumbs.png", 80, 30, palBreadCrumbs, {}},
        {"pal_object_linkbar.png", 80, 30, palLinkBar, {}},
        {"pal_obj_bigtitle.png", 80, 30, palTitle, {.variant = 0, .text = "Big Title"}},
        {"pal_obj_smalltitle.png", 80, 30, palTitle, {.variant = 1, .text = "Small Title"}},
        {"pal_obj_paragraph.png", 80, 30, palParagraph, {}},
        {"pal_object_loremipsum.png", 80, 30, palLoremIpsum, {}},
        {"pal_obj_ordered_list.png", 80, 50, palOrderedList, {}},
        {"pal_obj_inputbox.png", 80, 30, palInputBox, {}},
        {"pal_obj_button.png", 80, 31, palButton, {}},
        {"pal_obj_select.png", 80, 30, palSelect, {}},
        {"pal_object_link.png", 80, 30, palLink, {}},
        {"pal_obj_radio.png", 80, 30, palChoice, {.variant = 0, .text = "Radio"}},
        {"pal_obj_checkbox.png", 80, 30, palChoice, {.variant = 1, .text = "Check Box"}},
        {"pal_obj_calendar.png", 80, 80, drawFitted, {.inner = drawCalendar, .aspect = 1.2}},
        {"pal_obj_chart.png", 80, 50, drawFitted, {.variant = 1, .inner = drawChart, .aspect = 1.3}},
        {"pal_obj_iphone.png",
         80,
         120,
         drawFitted,
         {.variant = 0, .inner = drawDeviceFrame, .aspect = kPhoneAspect}},
        {"pal_obj_iphone_tabs.png", 80, 60, palIPhoneTabs, {}},
        {"pal_obj_toolbar.png", 80, 31, palToolBar, {}},
        {"pal_obj_listview.png", 80, 50, palListView, {}},
        {"pal_obj_map.png", 80, 77, drawFitted, {.inner = drawMap}},
        {"pal_obj_backbtn.png", 80, 30, palBackButton, {}},
        {"pal_obj_onoff.png", 80, 30, palOnOff, {}},
        {"pal_obj_segmented.png", 80, 30, palSegmented, {}},
        {"pal_obj_slider.png", 80, 30, palSlider, {}},
        {"pal_obj_picker.png", 80, 50, palPicker, {}},
        {"pal_obj_iphone_kb.png",
         80,
         40,
         drawFitted,
         {.variant = 0, .inner = drawKeyboard, .aspect = 320.0 / 215}},
        {"pal_obj_coverflow.png", 80, 50, drawFitted, {.inner = drawCoverFlow, .aspect = 2}},
        {"pal_obj_ipad.png",
         80,
         65,
         drawFitted,
         {.variant = 2, .inner = drawDeviceFrame, .aspect = kTabletAspect}},
        {"pal_obj_splitview.png", 80, 70, palSplitView, {}},
        {"pal_obj_ipad_tabs.png", 80, 60, palIPadTabs, {}},
        {"pal_obj_ipadpopover.png", 80, 70, palPopover, {}},
        {"pal_obj_ipad_kb.png",
         80,
         40,
         drawFitted,
         {.variant = 1, .inner = drawKeyboard, .aspect = 768.0 / 264}},
        {"pal_obj_shape.png", 80, 50, palShapes, {}},
        {"pal_obj_arrow.png", 80, 30, palArrow, {}},
        {"pal_obj_stickynote.png", 80, 50, palStickyNote, {}},
        {"pal_obj_brackets.png", 80, 50, palBrackets, {}},
        {"pal_obj_scratch.png", 80, 50, drawFitted, {.inner = drawScratchOut, .aspect = 1.8}},
        {"pal_obj_redx.png", 80, 30, drawFitted, {.inner = drawRedX, .aspect = 1}},
        {"pal_obj_page_link.png", 80, 50, palPageLink, {}},

        // Theme artwork, "Riridu" then "Classic" for each piece. Classic alone has a backdrop.
        {"wood_768x1024.png", 768, 1024, drawBackground, {.theme = C}},
        {"wood_1024x768.png", 1024, 768, drawBackground, {.theme = C}},
        {"canvas_riridu.png", 1338, 968, drawCanvas, {.theme = R}},
        {"canvas.png", 1338, 968, drawCanvas, {.theme = C}},
        {"wood_drawer_960_riridu.png", 170, 960, drawPageStripPanel, {.theme = R}},
        {"wood_drawer_960.png", 170, 960, drawPageStripPanel, {.theme = C}},
        {"wood_drawer_704_riridu.png", 170, 704, drawPageStripPanel, {.theme = R}},
        {"wood_drawer_704.png", 170, 704, drawPageStripPanel, {.theme = C}},
        {"dispenser_full_riridu.png", 109, 43, drawPageDispenser, {.theme = R}},
        {"dispenser_full.png", 109, 43, drawPageDispenser, {.theme = C}},
        {"metal_drawer_960_riridu.png", 124, 960, drawPalettePanel, {.theme = R}},
        {"metal_drawer_960.png", 124, 960, drawPalettePanel, {.theme = C}},
        {"metal_drawer_704_riridu.png", 124, 704, drawPalettePanel, {.theme = R}},
        {"metal_drawer_704.png", 124, 704, drawPalettePanel, {.theme = C}},
        {"drawerpane_riridu.png", 96, 835, drawPalettePane, {.theme = R}},
        {"drawerpane.png", 96, 835, drawPalettePane, {.theme = C}},
        {"all_riridu.png", 96, 35, drawCategoryHeader, {.theme = R, .variant = 0, .text = "All"}},
        {"all.png", 96, 35, drawCategoryHeader, {.theme = C, .variant = 0, .text = "All"}},
        {"web_riridu.png", 96, 35, drawCategoryHeader, {.theme = R, .variant = 1, .text = "Web"}},
        {"web.png", 96, 35, drawCategoryHeader, {.theme = C, .variant = 1, .text = "Web"}},
        {"iphoneipad_riridu.png",
         96,
         35,
         drawCategoryHeader,
         {.theme = R, .variant = 2, .text = "iPhone / iPad"}},
        {"iphoneipad.png", 96, 35, drawCategoryHeader, {.theme = C, .variant = 2, .text = "iPhone / iPad"}},
        {"markup_riridu.png", 96, 35, drawCategoryHeader, {.theme = R, .variant = 3, .text = "Markup"}},
        {"markup.png", 96, 35, drawCategoryHeader, {.theme = C, .variant = 3, .text = "Markup"}},

        // Start-up artwork and the quick-help screens.
        {"pencil.png", 269, 357, drawPencil, {}},
        {"stencil.png", 583, 515, drawStencil, {}},
        {"wiremark_logo.png", 622, 196, drawLogo, {}},
        {"an_quorvel_app.png", 326, 59, drawMakerLine, {}},
        {"Wiremark_help_landscape.png", 1024, 768, drawHelp, {.variant = 0}},
        {"wiremark_help_portrait.png", 768, 1024, drawHelp, {.variant = 1}},
    };
    // The loop variable has to be a reference, because its address goes into the row; a copy would
    // leave each row pointing at a variable that ends with its pass. For the same reason the list
    // behind iconGlyphs() must stay in place, neither resized nor destroyed, while the table is in
    // use. Growing t may move the rows, but the glyph pointers lead outside t and are not
    // affected. A new icon needs no row above, and an empty icon list adds nothing.
    for (const IconGlyph& g : iconGlyphs())
        t.push_back({g.name, kIconSize, kIconSize, drawIcon, {.color = hex(0x333333), .glyph = &g}});
    // The vector is moved or built in place for the caller, so the rows are not copied a second
    // time. No row points into t itself, and so nothing in the table depends on where t was
    // stored.
    return t;
}

}  // namespace

// Callers get a reference to the one shared table, not a copy, and may keep it or a pointer to a
// row until static objects are destroyed at exit. The const vector cannot grow or be reordered
// through this reference, so row addresses and table order stay fixed.
const std::vector<Recipe>& allRecipes() {
    // Built on the first call rather than at program start, which puts the work off until the
    // table is wanted. The language makes this initialization safe when several threads arrive at
    // once: one builds and the others wait. If buildTable throws, for example when memory runs
    // out, the static stays unset and the next call tries again.
    static const std::vector<Recipe> table = buildTable();
    // Returns the static itself, which is why a reference is valid here although the variable is
    // declared inside the function.
    return table;
}

}  // namespace art
