/*
 * Declares the drawing functions that the recipe table points to, all with the one signature of
 * DrawFn so that any of them can stand as a row's draw or as the inner drawing of another. A
 * function learns its size from w and h alone and its family member from the parameters, which it
 * gets as a const reference. The table decides which parameters a function receives, so a new
 * variant means a change in both the function and its rows.
 */
#pragma once
// The drawing functions of the recipe table. Each draws one family of pictures into the box
// (0, 0, w, h); its parameters say which member of the family it draws.

#include "resources/tool/Recipe.h"

namespace art {

// The table uses this as the inner drawing of drawChoiceButton, with variants 0 to 5: horizontal,
// upwards, downwards, vertical, left head and right head.
void drawArrowChoice(cairo_t* cr, double w, double h, const Params& p);
void drawArrowHead(cairo_t* cr, double w, double h, const Params& p);
void drawBackButtonEnd(cairo_t* cr, double w, double h, const Params& p);
void drawBackground(cairo_t* cr, double w, double h, const Params& p);
void drawBracket(cairo_t* cr, double w, double h, const Params& p);
void drawBrowserButtons(cairo_t* cr, double w, double h, const Params& p);
void drawCalendar(cairo_t* cr, double w, double h, const Params& p);
void drawCanvas(cairo_t* cr, double w, double h, const Params& p);
void drawCategoryHeader(cairo_t* cr, double w, double h, const Params& p);
// Variants are 0 for horizontal bars, 1 for vertical bars, 2 for a line and 3 for a pie. The same
// function serves 200-point pictures and 35-point buttons, so its proportions should come from w
// and h.
void drawChart(cairo_t* cr, double w, double h, const Params& p);
void drawCheckBox(cairo_t* cr, double w, double h, const Params& p);
// Its rows set inner as well as variant, and the variant is numbered by the inner drawing: 3 is a
// vertical arrow with drawArrowChoice but a pie with drawChart.
void drawChoiceButton(cairo_t* cr, double w, double h, const Params& p);
void drawColorAreaChoice(cairo_t* cr, double w, double h, const Params& p);
void drawColorFrame(cairo_t* cr, double w, double h, const Params& p);
void drawCoverFlow(cairo_t* cr, double w, double h, const Params& p);
// Variants 0 and 1 are the phone upright and on its side, but 2 and 3 are the tablet on its side
// and then upright, so an odd number does not mean landscape for both.
void drawDeviceFrame(cairo_t* cr, double w, double h, const Params& p);
void drawDropdownArrow(cairo_t* cr, double w, double h, const Params& p);
// Needs inner, and takes the ratio to keep from aspect. The map and image rows leave aspect at 0,
// so they fill their 80 by 77 box.
void drawFitted(cairo_t* cr, double w, double h, const Params& p);
void drawGuide(cairo_t* cr, double w, double h, const Params& p);
void drawHelp(cairo_t* cr, double w, double h, const Params& p);
// Its rows set both glyph and color; the glyph is a pointer that the caller keeps alive.
void drawIcon(cairo_t* cr, double w, double h, const Params& p);
void drawIconPlaceholder(cairo_t* cr, double w, double h, const Params& p);
void drawImagePlaceholder(cairo_t* cr, double w, double h, const Params& p);
void drawImportButton(cairo_t* cr, double w, double h, const Params& p);
void drawPropertyRow(cairo_t* cr, double w, double h, const Params& p);
// The variant separates phone (0) from tablet (1). Orientation has no parameter and shows only in
// the size, such as 768 by 264 against 1024 by 350.
void drawKeyboard(cairo_t* cr, double w, double h, const Params& p);
void drawLogo(cairo_t* cr, double w, double h, const Params& p);
void drawMakerLine(cairo_t* cr, double w, double h, const Params& p);
void drawMap(cairo_t* cr, double w, double h, const Params& p);
void drawMenuRow(cairo_t* cr, double w, double h, const Params& p);
void drawMenuSeparator(cairo_t* cr, double w, double h, const Params& p);
void drawPageDispenser(cairo_t* cr, double w, double h, const Params& p);
void drawPageStripPanel(cairo_t* cr, double w, double h, const Params& p);
void drawPalettePane(cairo_t* cr, double w, double h, const Params& p);
void drawPalettePanel(cairo_t* cr, double w, double h, const Params& p);
void drawPaperClip(cairo_t* cr, double w, double h, const Params& p);
void drawPencil(cairo_t* cr, double w, double h, const Params& p);
void drawPopoverArrow(cairo_t* cr, double w, double h, const Params& p);
void drawRadio(cairo_t* cr, double w, double h, const Params& p);
void drawRedX(cairo_t* cr, double w, double h, const Params& p);
void drawResizeMarker(cairo_t* cr, double w, double h, const Params& p);
void drawScratchOut(cairo_t* cr, double w, double h, const Params& p);
void drawShape(cairo_t* cr, double w, double h, const Params& p);
void drawSliderKnob(cairo_t* cr, double w, double h, const Params& p);
void drawSolid(cairo_t* cr, double w, double h, const Params& p);
// Most cut-outs sit at fixed point offsets from the plate's corner while the plate scales with the
// box, so the drawing suits the table's 583 by 515 and does not scale as a whole.
void drawStencil(cairo_t* cr, double w, double h, const Params& p);
void drawStickyNote(cairo_t* cr, double w, double h, const Params& p);
void drawVideoPlay(cairo_t* cr, double w, double h, const Params& p);
void drawVideoTimeline(cairo_t* cr, double w, double h, const Params& p);
void drawVideoVolume(cairo_t* cr, double w, double h, const Params& p);
void drawWarningTriangle(cairo_t* cr, double w, double h, const Params& p);
void palArrow(cairo_t* cr, double w, double h, const Params& p);
void palBackButton(cairo_t* cr, double w, double h, const Params& p);
void palBrackets(cairo_t* cr, double w, double h, const Params& p);
void palBreadCrumbs(cairo_t* cr, double w, double h, const Params& p);
void palBrowser(cairo_t* cr, double w, double h, const Params& p);
void palButton(cairo_t* cr, double w, double h, const Params& p);
// Here the variant picks the kind of control, 0 for radio and 1 for check box, while in drawRadio
// and drawCheckBox it means off or on.
void palChoice(cairo_t* cr, double w, double h, const Params& p);
void palContainer(cairo_t* cr, double w, double h, const Params& p);
void palDataGrid(cairo_t* cr, double w, double h, const Params& p);
void palIPadTabs(cairo_t* cr, double w, double h, const Params& p);
void palIPhoneTabs(cairo_t* cr, double w, double h, const Params& p);
void palInputBox(cairo_t* cr, double w, double h, const Params& p);
void palLine(cairo_t* cr, double w, double h, const Params& p);
void palLink(cairo_t* cr, double w, double h, const Params& p);
void palLinkBar(cairo_t* cr, double w, double h, const Params& p);
void palListView(cairo_t* cr, double w, double h, const Params& p);
void palLoremIpsum(cairo_t* cr, double w, double h, const Params& p);
void palNavBar(cairo_t* cr, double w, double h, const Params& p);
void palOnOff(cairo_t* cr, double w, double h, const Params& p);
void palOrderedList(cairo_t* cr, double w, double h, const Params& p);
void palPageLink(cairo_t* cr, double w, double h, const Params& p);
void palParagraph(cairo_t* cr, double w, double h, const Params& p);
void palPicker(cairo_t* cr, double w, double h, const Params& p);
void palPopover(cairo_t* cr, double w, double h, const Params& p);
void palScrollBar(cairo_t* cr, double w, double h, const Params& p);
void palSegmented(cairo_t* cr, double w, double h, const Params& p);
void palSelect(cairo_t* cr, double w, double h, const Params& p);
void palShapes(cairo_t* cr, double w, double h, const Params& p);
void palSlider(cairo_t* cr, double w, double h, const Params& p);
void palSplitView(cairo_t* cr, double w, double h, const Params& p);
void palStickyNote(cairo_t* cr, double w, double h, const Params& p);
void palTabPanel(cairo_t* cr, double w, double h, const Params& p);
void palTextArea(cairo_t* cr, double w, double h, const Params& p);
void palTitle(cairo_t* cr, double w, double h, const Params& p);
void palToolBar(cairo_t* cr, double w, double h, const Params& p);
void palVideoPlayer(cairo_t* cr, double w, double h, const Params& p);

}  // namespace art
