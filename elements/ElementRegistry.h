#pragma once
// The element classes as data: one row per class a project file may name. The archive reads by
// the rows, the palette makes its buttons from them, and the colour panel, the size-field checks,
// the stored names and the writers ask an element's kind, never its C++ type. A class is its own
// pair of files, its kind here and its row in ElementRegistry.cpp.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Element.h"
#include "model/ElementClassTable.h"

namespace wm {

enum class ElementKind {
    AlertBox,
    Arrow,
    BackButton,
    BigTitle,
    Brackets,
    BreadCrumbs,
    Button,
    Calendar,
    Chart,
    CheckBox,
    Container,
    CoverFlow,
    DataGrid,
    Dropdown,
    GeoShapes,
    Icon,
    Image,
    Input,
    Line,
    LinkBar,
    Link,
    LoremIpsum,
    Map,
    NavBar,
    OnOffSwitch,
    OrderedList,
    PageLinkArea,
    Paragraph,
    Picker,
    RadioButton,
    RedX,
    ScratchOut,
    ScrollBar,
    SegmentedControl,
    Slider,
    SmallTitle,
    SplitViewController,
    StickyNote,
    TabBar,
    TabPanel,
    TableView,
    TextArea,
    ToolBar,
    VideoPlayer,
    WebBrowser,
    iPadFrame,
    iPadKeyboard,
    iPadPopover,
    iPadTabBar,
    iPhoneFrame,
    iPhoneKeyboard,
};

// Every palette button is this wide; its height is its class's.
constexpr float kPaletteButtonWidth = 80;

// A class's row: what a project file stores and how it is read (storedName, displayName, read),
// and what the palette and the popover show of it.
struct ElementRow : ElementClass {
    ElementKind kind{};
    std::string picture;               // the palette button's picture, the class's paletteImage
    float buttonHeight = 80;           // the palette button's height, the class's getButtonSize
    bool hasColorPanel = false;        // the popover offers the colour areas
    std::function<ElementPtr()> make;  // the class's init; empty while the class is not built
};

// Every row, in the order of the kinds.
const std::vector<ElementRow>& elementRows();
const ElementRow& elementRow(ElementKind kind);
std::optional<ElementKind> kindNamed(std::string_view storedName);
// The kind of an element by the class name it stores; none for the base class and groups. A
// stored element of a class not built yet has its kind too.
std::optional<ElementKind> kindOf(const Element& element);
inline bool isKind(const Element& element, ElementKind kind) { return kindOf(element) == kind; }

}  // namespace wm
