#pragma once
// The element classes as data: one kind per class a project file may name. The colour panel, the
// size-field checks, the stored names and the writers ask the kind, never the C++ type.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Element;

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

struct ElementKindInfo {
    ElementKind kind;
    std::string storedName;   // the class name a project file stores
    std::string displayName;  // the name its init gives
    bool hasColorPanel = false;
};

// Every kind, in the order of the enum.
const std::vector<ElementKindInfo>& elementKinds();
const ElementKindInfo& kindInfo(ElementKind kind);
std::optional<ElementKind> kindNamed(std::string_view storedName);
// The kind of an element by the class name it stores; none for the base class and groups. A
// stored element of a class not built yet has its kind too.
std::optional<ElementKind> kindOf(const Element& element);
inline bool isKind(const Element& element, ElementKind kind) { return kindOf(element) == kind; }

}  // namespace wm
