#include "model/ElementClassTable.h"

#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/DropdownElem.h"
#include "elements/basic/InputElem.h"
#include "elements/basic/LinkBarElem.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/OnOffSwitchElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/SliderElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "elements/basic/SplitViewControllerElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TextAreaElem.h"
#include "elements/basic/WebBrowserElem.h"
#include "elements/basic/iPadPopoverElem.h"

namespace wm {

const std::vector<ElementClass>& storedElementClasses() {
    static const std::vector<ElementClass> table = {
        {"AlertBoxElem", "Alert Box", {}},
        {"ArrowElem", "Arrow", {}},
        {"BackButtonElem", "Back Button", {}},
        {"BigTitleElem", "Big Title", decodeElement<BigTitleElem>},
        {"BracketsElem", "Brackets", {}},
        {"BreadCrumbsElem", "Cookie Crumbs", decodeElement<BreadCrumbsElem>},
        {"ButtonElem", "Button", decodeElement<ButtonElem>},
        {"CalendarElem", "Calendar", {}},
        {"ChartElem", "Chart", {}},
        {"CheckBoxElem", "Check Box", {}},
        {"ContainerElem", "Container", decodeElement<ContainerElem>},
        {"CoverFlowElem", "Cover Flow", {}},
        {"DataGridElem", "Data Grid", {}},
        {"DropdownElem", "Select", decodeElement<DropdownElem>},
        {"GeoShapesElem", "Shape", {}},
        {"IconElem", "Icon", {}},
        {"ImageElem", "Image", {}},
        {"InputElem", "Input Box", decodeElement<InputElem>},
        {"LineElem", "Line", {}},
        {"LinkBarElem", "Link Bar", decodeElement<LinkBarElem>},
        {"LinkElem", "A Link", decodeElement<LinkElem>},
        {"LoremIpsumElem", "Lorem Ipsum", decodeElement<LoremIpsumElem>},
        {"MapElem", "Map", {}},
        {"NavBarElem", "Navigation Bar", {}},
        {"OnOffSwitchElem", "On / Off Switch", decodeElement<OnOffSwitchElem>},
        {"OrderedListElem", "Ordered List", {}},
        {"PageLinkAreaElem", "Page Link", decodeElement<PageLinkAreaElem>},
        {"ParagraphElem", "Paragraph", decodeElement<ParagraphElem>},
        {"PickerElem", "Picker", {}},
        {"RadioButtonElem", "Radio Button", {}},
        {"RedXElem", "Red X", {}},
        {"ScratchOutElem", "Scratch Out", {}},
        {"ScrollBarElem", "Scroll Bar", {}},
        {"SegmentedControlElem", "Segmented Control", {}},
        {"SliderElem", "Slider", decodeElement<SliderElem>},
        {"SmallTitleElem", "Small Title", decodeElement<SmallTitleElem>},
        {"SplitViewControllerElem", "Split View Controller", decodeElement<SplitViewControllerElem>},
        {"StickyNoteElem", "Sticky Note", decodeElement<StickyNoteElem>},
        {"TabBarElem", "Tab Bar", {}},
        {"TabPanelElem", "Tab Panel", {}},
        {"TableViewElem", "List View", {}},
        {"TextAreaElem", "Text Area", decodeElement<TextAreaElem>},
        {"ToolBarElem", "Tool Bar", {}},
        {"VideoPlayerElem", "Video Player", {}},
        {"WebBrowserElem", "Web Browser", decodeElement<WebBrowserElem>},
        {"iPadFrameElem", "iPad", {}},
        {"iPadKeyboardElem", "iPad Keyboard", {}},
        {"iPadPopoverElem", "Pop Over", decodeElement<iPadPopoverElem>},
        {"iPadTabBarElem", "Tab Bar", {}},
        {"iPhoneFrameElem", "iPhone", {}},
        {"iPhoneKeyboardElem", "iPhone Keyboard", {}},
    };
    return table;
}

}  // namespace wm
