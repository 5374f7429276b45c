/*
 * Ties the class names written in project files to the C++ classes that read them. A reader is an
 * instance of decodeElement, which makes the element with its default constructor and then lets
 * initWithCoder fill it from the decoder. Those instances are created here, so this source needs
 * the full definitions of the classes it reads, which is why it includes their headers while the
 * table's own header includes none. The rows are built once and then shared. A newly built class
 * takes an include and a reader in its row.
 */
#include "model/ElementClassTable.h"

#include "elements/basic/AlertBoxElem.h"
#include "elements/basic/BackButtonElem.h"
#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BracketsElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/CalendarElem.h"
#include "elements/basic/ChartElem.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/CoverFlowElem.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/DropdownElem.h"
#include "elements/basic/GeoShapesElem.h"
#include "elements/basic/IconElem.h"
#include "elements/basic/ImageElem.h"
#include "elements/basic/InputElem.h"
#include "elements/basic/LineElem.h"
#include "elements/basic/LinkBarElem.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/MapElem.h"
#include "elements/basic/NavBarElem.h"
#include "elements/basic/OnOffSwitchElem.h"
#include "elements/basic/OrderedListElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/PickerElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/RedXElem.h"
#include "elements/basic/ScratchOutElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "elements/basic/SegmentedControlElem.h"
#include "elements/basic/SliderElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "elements/basic/SplitViewControllerElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TabBarElem.h"
#include "elements/basic/TabPanelElem.h"
#include "elements/basic/TableViewElem.h"
#include "elements/basic/TextAreaElem.h"
#include "elements/basic/ToolBarElem.h"
#include "elements/basic/VideoPlayerElem.h"
#include "elements/basic/WebBrowserElem.h"
#include "elements/basic/iPadFrameElem.h"
#include "elements/basic/iPadKeyboardElem.h"
#include "elements/basic/iPadPopoverElem.h"
#include "elements/basic/iPadTabBarElem.h"
#include "elements/basic/iPhoneFrameElem.h"
#include "elements/basic/iPhoneKeyboardElem.h"

namespace wm {

// The result refers to the one table inside the function, so a caller may keep the reference, or
// pointers to rows, without copying; the const keeps callers from adding or changing rows. Being a
// local static, the table is built on the first call rather than at program start, so other static
// initialisers can call this in whatever order they run, and the language makes that first build
// happen once even with several threads.
const std::vector<ElementClass>& storedElementClasses() {
    // The first string is matched against stored data, so it must stay as it is even if the C++
    // class is renamed, or older files stop matching. The second is only for display and can't
    // serve as a key: TabBarElem and iPadTabBarElem are both "Tab Bar". It may also differ from
    // the class name, as "Select" does for DropdownElem. ArrowElem has an empty reader; calling an
    // empty std::function throws, so test read before using it. Rows follow the byte order of the
    // stored names, capitals first, which puts the iPad and iPhone rows last.
    static const std::vector<ElementClass> table = {
        {"AlertBoxElem", "Alert Box", decodeElement<AlertBoxElem>},
        {"ArrowElem", "Arrow", {}},
        {"BackButtonElem", "Back Button", decodeElement<BackButtonElem>},
        {"BigTitleElem", "Big Title", decodeElement<BigTitleElem>},
        {"BracketsElem", "Brackets", decodeElement<BracketsElem>},
        {"BreadCrumbsElem", "Cookie Crumbs", decodeElement<BreadCrumbsElem>},
        {"ButtonElem", "Button", decodeElement<ButtonElem>},
        {"CalendarElem", "Calendar", decodeElement<CalendarElem>},
        {"ChartElem", "Chart", decodeElement<ChartElem>},
        {"CheckBoxElem", "Check Box", decodeElement<CheckBoxElem>},
        {"ContainerElem", "Container", decodeElement<ContainerElem>},
        {"CoverFlowElem", "Cover Flow", decodeElement<CoverFlowElem>},
        {"DataGridElem", "Data Grid", decodeElement<DataGridElem>},
        {"DropdownElem", "Select", decodeElement<DropdownElem>},
        {"GeoShapesElem", "Shape", decodeElement<GeoShapesElem>},
        {"IconElem", "Icon", decodeElement<IconElem>},
        {"ImageElem", "Image", decodeElement<ImageElem>},
        {"InputElem", "Input Box", decodeElement<InputElem>},
        {"LineElem", "Line", decodeElement<LineElem>},
        {"LinkBarElem", "Link Bar", decodeElement<LinkBarElem>},
        {"LinkElem", "A Link", decodeElement<LinkElem>},
        {"LoremIpsumElem", "Lorem Ipsum", decodeElement<LoremIpsumElem>},
        {"MapElem", "Map", decodeElement<MapElem>},
        {"NavBarElem", "Navigation Bar", decodeElement<NavBarElem>},
        {"OnOffSwitchElem", "On / Off Switch", decodeElement<OnOffSwitchElem>},
        {"OrderedListElem", "Ordered List", decodeElement<OrderedListElem>},
        {"PageLinkAreaElem", "Page Link", decodeElement<PageLinkAreaElem>},
        {"ParagraphElem", "Paragraph", decodeElement<ParagraphElem>},
        {"PickerElem", "Picker", decodeElement<PickerElem>},
        {"RadioButtonElem", "Radio Button", decodeElement<RadioButtonElem>},
        {"RedXElem", "Red X", decodeElement<RedXElem>},
        {"ScratchOutElem", "Scratch Out", decodeElement<ScratchOutElem>},
        {"ScrollBarElem", "Scroll Bar", decodeElement<ScrollBarElem>},
        {"SegmentedControlElem", "Segmented Control", decodeElement<SegmentedControlElem>},
        {"SliderElem", "Slider", decodeElement<SliderElem>},
        {"SmallTitleElem", "Small Title", decodeElement<SmallTitleElem>},
        {"SplitViewControllerElem", "Split View Controller", decodeElement<SplitViewControllerElem>},
        {"StickyNoteElem", "Sticky Note", decodeElement<StickyNoteElem>},
        {"TabBarElem", "Tab Bar", decodeElement<TabBarElem>},
        {"TabPanelElem", "Tab Panel", decodeElement<TabPanelElem>},
        {"TableViewElem", "List View", decodeElement<TableViewElem>},
        {"TextAreaElem", "Text Area", decodeElement<TextAreaElem>},
        {"ToolBarElem", "Tool Bar", decodeElement<ToolBarElem>},
        {"VideoPlayerElem", "Video Player", decodeElement<VideoPlayerElem>},
        {"WebBrowserElem", "Web Browser", decodeElement<WebBrowserElem>},
        {"iPadFrameElem", "iPad", decodeElement<iPadFrameElem>},
        {"iPadKeyboardElem", "iPad Keyboard", decodeElement<iPadKeyboardElem>},
        {"iPadPopoverElem", "Pop Over", decodeElement<iPadPopoverElem>},
        {"iPadTabBarElem", "Tab Bar", decodeElement<iPadTabBarElem>},
        {"iPhoneFrameElem", "iPhone", decodeElement<iPhoneFrameElem>},
        {"iPhoneKeyboardElem", "iPhone Keyboard", decodeElement<iPhoneKeyboardElem>},
    };
    // Returning by reference is sound because a static local outlives the call; groups are not
    // among these rows, so a lookup of their class name finds nothing here.
    return table;
}

}  // namespace wm
