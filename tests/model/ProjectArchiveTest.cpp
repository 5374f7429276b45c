/*
 * Checks that a project survives being written and read back, and that damaged, foreign or
 * oversized input is either repaired to fixed values or refused with ui::Exception. Input comes
 * from three sources: a project built in memory and archived, object trees assembled key by key
 * and packed with archiveOf, and fixture files. The bytes then go through ProjectArchive, and the
 * tests look at the resulting pages, elements and links. Element readers are registered through a
 * free function instead of being passed to the read call, so a test that swaps one must do so
 * before reading and clear it again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas/ElementView.h"
#include "elements/basic/ImageElem.h"
#include "model/ProjectArchive.h"
#include "model/ProjectClasses.h"
#include "platform/base/Exception.h"
#include "platform/storage/ImageObject.h"
#include "platform/views/ImageView.h"
#include "tests/model/ArchiveBuilder.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/TestElements.h"

namespace wm::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ProjectArchiveTest : public ModelTest {
  protected:
    // The base SetUp runs first, and only then does the controller get a state manager of its own,
    // so each test starts with a new one and no state from the test before.
    void SetUp() override {
        ModelTest::SetUp();
        controller().stateMgr = std::make_shared<StateManager>();
    }

    // Read as the editor opens a project: linked to the controller.
    ProjectPtr read(const Bytes& bytes) {
        // Passing the controller is what lets the link tests compare an element's
        // mainViewController with &controller(). The root key has to be the one archivedData wrote
        // under; another key is refused.
        return ProjectArchive::readProject(bytes, ProjectArchive::kRootKey, &controller());
    }
    // No controller is handed over here, so tests built on fixtures check values, groups and
    // thumbnails but not the controller link.
    ProjectPtr readFixture(const std::string& name) {
        return ProjectArchive::readProjectFile(modelFixture(name));
    }
};

// Every base field set to something that is not its default.
void fill(Element& e, int seed) {
    // The seed makes neighbours differ, so elements that swapped places or fields would show up.
    // Seed 3, for example, gives x 13.5, isOn false, isRotated true, isLocked true, textColor 4
    // and linkPage 3. The fractions used are exact in binary, which is why the comparisons can ask
    // for equality without a tolerance.
    e.position = {10.5f + seed, 20.25f};
    e.size = {101, 33.5f};
    e.text = "Text " + std::to_string(seed) + ", with ünïcode";
    e.fontSize = 17.5f;
    e.thickness = 4;
    // isOn and isLocked take opposite values for every seed, so a reader that mixed up the two
    // flags would be caught on each filled element.
    e.isOn = seed % 2 == 0;
    e.isRotated = seed % 3 == 0;
    e.isLocked = seed % 2 == 1;
    e.activeTabIndex = seed;
    e.name = "Kind " + std::to_string(seed);
    e.textColor = 1 + seed % 50;
    e.borderColor = 2;
    e.bgColor = 50;
    e.linkPage = seed % 4;
}

// Compares two elements field by field and walks down into groups, calling itself for each pair of
// children. A failed ASSERT leaves only the current call: the caller goes on with the next
// sibling, so one mismatch does not hide the others.
void expectSameFields(const Element& a, const Element& b) {
    EXPECT_EQ(a.className(), b.className());
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.isOn, b.isOn);
    EXPECT_EQ(a.isRotated, b.isRotated);
    EXPECT_EQ(a.isLocked, b.isLocked);
    EXPECT_EQ(a.activeTabIndex, b.activeTabIndex);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.textColor, b.textColor);
    EXPECT_EQ(a.borderColor, b.borderColor);
    EXPECT_EQ(a.bgColor, b.bgColor);
    EXPECT_EQ(a.linkPage, b.linkPage);
    auto ga = dynamic_cast<const GroupedElement*>(&a);
    auto gb = dynamic_cast<const GroupedElement*>(&b);
    // Either both are groups or neither is. Past this line a non-null ga guarantees a non-null gb,
    // and the size check below does the same for the indexes in the loop.
    ASSERT_EQ(ga == nullptr, gb == nullptr);
    if (ga) {
        ASSERT_EQ(ga->elementsInGroup.size(), gb->elementsInGroup.size());
        for (std::size_t i = 0; i < ga->elementsInGroup.size(); ++i)
            expectSameFields(*ga->elementsInGroup[i], *gb->elementsInGroup[i]);
    }
    // Extra values are compared only when both sides are PlainElement, and then only by count, key
    // and order. Their values are object trees; the full project test covers those by comparing
    // the bytes of a second archive with the first.
    auto pa = dynamic_cast<const PlainElement*>(&a);
    auto pb = dynamic_cast<const PlainElement*>(&b);
    if (pa && pb) {
        ASSERT_EQ(pa->extraValues.size(), pb->extraValues.size());
        for (std::size_t i = 0; i < pa->extraValues.size(); ++i)
            EXPECT_EQ(pa->extraValues[i].first, pb->extraValues[i].first);
    }
}

// Three pages: plain elements of several classes, groups three deep, an image element with its
// image view, a page with odd canvas values and a drawn thumbnail.
ProjectPtr fullProject() {
    // The slash and spaces in the name must come back untouched, so the name is not treated as a
    // file name on the way.
    auto project = std::make_shared<Project>("Full / Project");
    int seed = 0;
    for (int p = 0; p < 3; ++p) {
        auto page = project->addNewPage();
        page->name = "Page " + std::to_string(p + 1);
        // The numbers stay inside the ranges the reader accepts, or they would be repaired and no
        // longer compare equal: widths 1024 to 1026, zooms 0.5, 0.75 and 1, and a y of 1999 just
        // under the limit of 2000.
        page->canvasSize = {1024.0f + p, 768.5f};
        page->pageScale = 0.5f + 0.25f * p;
        page->position = {-120.5f, 1999};
        for (const char* cls : {"ButtonElem", "iPhoneFrameElem", "StickyNoteElem"}) {
            auto e = plain(cls);
            fill(*e, seed++);
            page->elements.push_back(e);
        }
        // Built from the inside out: deepest holds the arrow, middle holds a line and then
        // deepest, outer holds middle and then a red X. The deepest group and the line are left
        // unfilled, so default fields make the round trip as well.
        auto deepest = std::make_shared<GroupedElement>();
        auto leaf = plain("ArrowElem");
        fill(*leaf, seed++);
        deepest->elementsInGroup = {leaf};
        auto middle = std::make_shared<GroupedElement>();
        fill(*middle, seed++);
        middle->elementsInGroup = {plain("LineElem"), deepest};
        auto outer = std::make_shared<GroupedElement>();
        fill(*outer, seed++);
        outer->elementsInGroup = {middle, plain("RedXElem")};
        // The group goes in at index 1, between the button and the phone frame, so that a group is
        // not merely the last entry. The linking test finds the outer group by this index, so
        // moving it means changing that test too.
        page->elements.insert(page->elements.begin() + 1, outer);
    }
    // The picture is a plain element carrying the keys an image element stores: a view that holds
    // a 4 x 4 red image, and a scale. Only the third page gets it, after its other elements.
    auto picture = plain("ImageElem");
    auto view = object("UIImageView", {{"UIBounds", str("{{0, 0}, {4, 4}}")}});
    auto image = std::make_shared<ui::ImageObject>();
    image->image = ui::Image::filled({4, 4}, ui::Color::red());
    view->values.emplace_back("UIImage", objectRef(image));
    picture->extraValues = {{"imageArea", objectRef(view)}, {"imageScale", real(2.5)}};
    project->pages[2]->elements.push_back(picture);
    return project;
}

// Reads stored elements of one class as kept elements while it lives, so that the keys beyond
// the base ones come back as written.
struct ElementsKept {
    // Both names are captured by value because the reader outlives the constructor's arguments.
    // The stored name selects which archived class is affected; the display name is passed on to
    // the element that is built.
    ElementsKept(std::string stored, std::string display) : storedName(stored) {
        setElementReader(storedName, [stored, display](ui::Decoder& decoder) -> ElementPtr {
            auto e = std::make_shared<PlainElement>(stored, display);
            e->initWithCoder(decoder);
            return e;
        });
    }
    // Clearing the reader in the destructor means it also goes when an ASSERT returns early or a
    // read throws, so later tests do not get kept elements by accident.
    ~ElementsKept() { setElementReader(storedName, {}); }
    std::string storedName;
};

// The extra keys the full project gives its image elements.
struct ImageElementsKept : ElementsKept {
    ImageElementsKept() : ElementsKept("ImageElem", "Image") {}
};

// The guard has to be alive while the bytes are read, since the reader is looked up then. It turns
// image elements into PlainElement, so their imageArea and imageScale keys are there to compare
// and to write again.
TEST_F(ProjectArchiveTest, FullProjectReadsBackEqual) {
    ImageElementsKept kept;
    auto project = fullProject();
    const Bytes bytes = ProjectArchive::archivedData(*project);
    auto back = read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Full / Project");
    EXPECT_EQ(back->projectId, project->projectId);
    // The page count is an ASSERT because the loop below indexes three pages on both sides; an
    // EXPECT would go on and read past the end of a shorter list.
    ASSERT_EQ(back->pages.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        const Page& a = *project->pages[p];
        const Page& b = *back->pages[p];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.canvasSize, a.canvasSize);
        EXPECT_EQ(b.pageScale, a.pageScale);
        EXPECT_EQ(b.position, a.position);
        EXPECT_TRUE(b.hasThumbnail);
        ASSERT_TRUE(b.thumbnail);
        // The canvases are 1024, 1025 and 1026 wide, yet each thumbnail measures 107 x 81: its
        // size does not follow the page's.
        EXPECT_EQ(b.thumbnail->size(), (ui::Size{107, 81}));
        ASSERT_EQ(b.elements.size(), a.elements.size());
        for (std::size_t i = 0; i < a.elements.size(); ++i) expectSameFields(*a.elements[i], *b.elements[i]);
    }
    // Written again, the same bytes: nothing was lost, renamed or reordered.
    EXPECT_EQ(ProjectArchive::archivedData(*back), bytes);
}

// Follows one branch of the full project from the page down to the arrow: outer at index 1, middle
// first inside it, deepest second inside middle, the arrow first inside deepest. Links have to be
// set at each of these levels, not just for the elements directly on the page.
TEST_F(ProjectArchiveTest, ReadingLinksEveryLevelToItsPageControllerAndGroup) {
    auto back = read(ProjectArchive::archivedData(*fullProject()));
    const PagePtr& page = back->pages[0];
    auto outer = std::dynamic_pointer_cast<GroupedElement>(page->elements[1]);
    ASSERT_TRUE(outer);
    auto middle = std::dynamic_pointer_cast<GroupedElement>(outer->elementsInGroup[0]);
    auto deepest = std::dynamic_pointer_cast<GroupedElement>(middle->elementsInGroup[1]);
    auto leaf = deepest->elementsInGroup[0];
    for (const ElementPtr& e : {page->elements[0], ElementPtr(outer), ElementPtr(middle), leaf}) {
        // The page link is weak, so it can be locked only while the project still owns the page;
        // back stays in scope for the whole test for that reason.
        EXPECT_EQ(e->page.lock(), page);
        EXPECT_EQ(e->mainViewController, &controller());
    }
    // An element directly on the page has no group. Inside groups the link names the immediate
    // parent, so the arrow points to deepest and not to outer.
    EXPECT_EQ(outer->group.lock(), nullptr);
    EXPECT_EQ(middle->group.lock(), outer);
    EXPECT_EQ(leaf->group.lock(), deepest);
    // The views must nest in the same way as the elements: a child's view sits in the view of its
    // own group, so moving or hiding a group's view carries its children along.
    EXPECT_EQ(leaf->elementView->superview(), deepest->elementView.get());
    EXPECT_EQ(middle->elementView->superview(), outer->elementView.get());
    EXPECT_EQ(outer->elementView->autoresizingMask, 18u);
    EXPECT_EQ(leaf->elementView->parentElement, leaf.get());
}

// Reads the file with plistlib and prints, per stored class, its keys in order with the
// Python type of each value, then the root key, archiver, version and the thumbnail's start.
constexpr const char* kDescribeScript = R"(
import sys, plistlib
d = plistlib.load(open(sys.argv[1], 'rb'))
objs = d['$objects']
print('archiver', d['$archiver'], d['$version'], list(d['$top'].keys()))
seen = set()
for o in objs:
    if isinstance(o, dict) and '$class' in o:
        name = objs[o['$class'].data]['$classname']
        if name in seen:
            continue
        seen.add(name)
        keys = ['%s:%s' % (k, type(v).__name__) for k, v in o.items() if k != '$class']
        print(name, ' '.join(keys))
        if name == 'UIImage':
            print('png', objs[o['UIImage'].data][:4] == b'\x89PNG')
)";

// Reads the file with an independent parser, so a mistake shared by the project's own writer and
// reader cannot cancel itself out. It pins key names, key order and value types; a change to any
// of them changes the file format.
TEST_F(ProjectArchiveTest, FileWrittenHereIsReadByPlistlibWithEveryKeyInOrder) {
    const std::string path = home() + "/full.Wiremark";
    ASSERT_TRUE(ProjectArchive::writeProject(*fullProject(), path));
    const std::string script = home() + "/describe.py";
    ASSERT_TRUE(ui::Files::writeAtomically(script, std::string(kDescribeScript)));
    const std::string out = runPython(script, path);
    // A machine without Python gives a shell or system message instead of the script's output. The
    // test is then skipped, since nothing was learned about the file.
    if (out.find("No such file") != std::string::npos || out.find("not found") != std::string::npos)
        GTEST_SKIP() << "python3 is not installed";
    // The keys each element class stores, in their order. UID marks a value held as a reference to
    // another object in the archive, as strings are, while numbers and flags sit directly in the
    // dictionary.
    const std::string element =
        "elementPositionXKey:float elementPositionYKey:float elementSizeWKey:float elementSizeHKey:float "
        "elementTextKey:UID elementFontSizeKey:float elementIsOnKey:bool elementIsRotatedKey:bool "
        "elementIsLockedKey:bool activeTabIndexKey:int name:UID elementThicknessKey:float "
        "elementTextColorKey:int elementBorderColorKey:int elementBGColorKey:int elementLinkPageKey:int";
    // The script prints a class only the first time it meets it, so each line describes the first
    // stored object of that class. A group writes its children before the base keys, while an
    // image element adds its own keys after them.
    const std::string expected[] = {
        "archiver NSKeyedArchiver 100000 ['WiremarkPrjData']",
        "Project projectNameKey:UID projectPagesKey:UID projectIdKey:UID",
        "NSMutableArray NS.objects:list",
        "Page pageNameKey:UID pageElementsKey:UID pageCanvasSizeWKey:float pageCanvasSizeHKey:float "
        "pageCanvasScaleKey:float pageCanvasPosXKey:float pageCanvasPosYKey:float pageCanvasThumbnailKey:UID "
        "pageCanvasHasThumbnailKey:bool",
        "ButtonElem " + element,
        "GroupedElement elementsInGroup:UID " + element,
        "UIImage UIImage:UID",
        "png True",
        "ImageElem " + element + " imageArea:UID imageScale:float",
        "UIImageView UIBounds:UID UIImage:UID",
    };
    // The newline is part of the search, so a surplus key at the end of a class makes its line
    // fail. The whole output is printed on failure to show what was written instead.
    for (const auto& line : expected)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
}

// The fixture comes from a different writer, which shows that reading does not depend on habits of
// the project's own writer, such as storing 120 as a float.
TEST_F(ProjectArchiveTest, ArchiveMadeByPlistlibIsRead) {
    auto project = readFixture("python_project.Wiremark");
    EXPECT_EQ(project->name, "Made by plistlib");
    EXPECT_EQ(project->projectId, "Made by plistlib1234.Wiremark");
    ASSERT_EQ(project->pages.size(), 2u);

    const Page& home = *project->pages[0];
    EXPECT_EQ(home.name, "Home");
    ASSERT_EQ(home.elements.size(), 3u);
    const auto& button = *home.elements[0];
    EXPECT_EQ(button.className(), "ButtonElem");
    EXPECT_EQ(button.position, (ui::Point{120, 80.5f}));  // an integer where a float belongs
    EXPECT_EQ(button.text, "Buy now");
    EXPECT_EQ(button.textColor, 13);
    EXPECT_EQ(button.linkPage, 2);
    auto outer = std::dynamic_pointer_cast<GroupedElement>(home.elements[1]);
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->elementsInGroup.size(), 2u);
    EXPECT_EQ(outer->elementsInGroup[0]->className(), "LineElem");
    EXPECT_TRUE(outer->elementsInGroup[0]->isRotated);
    // The first group holds a rotated line and a second group, whose first child has tab index 3.
    // Checking that child's group link shows that groups are linked when no controller is given as
    // well.
    auto inner = std::dynamic_pointer_cast<GroupedElement>(outer->elementsInGroup[1]);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->elementsInGroup[0]->activeTabIndex, 3);
    EXPECT_EQ(inner->elementsInGroup[0]->group.lock(), inner);
    // No replacement reader is registered here, so the stored class gives a real ImageElem with an
    // image area, not a kept PlainElement.
    auto picture = std::dynamic_pointer_cast<ImageElem>(home.elements[2]);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->imageArea->image());
    EXPECT_EQ(picture->imageArea->image()->size(), (ui::Size{4, 3}));  // another writer's picture
    ASSERT_TRUE(home.thumbnail);
    EXPECT_EQ(home.thumbnail->pixelWidth(), 107);

    const Page& details = *project->pages[1];
    EXPECT_EQ(details.name, "Détails");  // a mutable string in its dictionary form
    EXPECT_EQ(details.canvasSize, (ui::Size{800, 600}));
    EXPECT_EQ(details.position, (ui::Point{-40, 12}));
    EXPECT_TRUE(details.hasThumbnail);  // drawn at reading
    EXPECT_EQ(details.thumbnail->size(), (ui::Size{107, 81}));
}

// Encoding a picture again could change its bytes even if no pixel changed, so the test looks for
// the exact PNG bytes in both the fixture and the saved file.
TEST_F(ProjectArchiveTest, UnchangedPicturesAreWrittenBackAsTheyWereRead) {
    auto fixture = ui::Files::readFile(modelFixture("python_project.Wiremark"));
    ASSERT_TRUE(fixture);
    auto project = read(*fixture);
    const Bytes saved = ProjectArchive::archivedData(*project);
    // plistlib's own PNG of the thumbnail (zlib defaults, no filters) appears unchanged in our file.
    auto first = ui::ImageObject::pngFor(project->pages[0]->thumbnail);
    // An empty sequence is found in any data by std::search, which would let both checks below
    // pass without proving anything. A PNG's signature alone takes 8 bytes, so real picture data
    // has to be longer.
    ASSERT_GT(first->size(), 8u);
    auto in = [](const Bytes& hay, const Bytes& needle) {
        return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
    };
    EXPECT_TRUE(in(*fixture, *first));
    EXPECT_TRUE(in(saved, *first));
    EXPECT_EQ(ui::ImageObject::pngFor(project->pages[0]->thumbnail), first);  // encoded no second time
}

// One row of the page table: what to alter on a sound page, and the canvas, zoom and position that
// must come out of reading it.
struct PageCase {
    const char* name;
    Values changes;  // keys set on a sound page
    // Keys taken off after the changes are applied, so a key named in both lists ends up missing.
    std::vector<std::string> removed;
    ui::Size canvas;
    float scale;
    ui::Point position;
};

// Canvas sides are judged as a pair: if either is missing, not finite as a float, zero or
// negative, both are replaced by 1706 x 1280. Otherwise each side is clamped by itself, so 5000 x
// 0.25 becomes 4096 x 1. Zoom is kept above 0 and up to 1.5, else it becomes 0.75. A position of
// 0, 0 turns into 10, 38, but one zero coordinate is valid: minus infinity with 5 reads as 0, 5.
TEST_F(ProjectArchiveTest, PageRepairsAndDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first row shows the untouched page, so any value in a later row that differs from it
    // comes from that row's changes. The sound zoom of 0.75 is also the repaired one; the rows
    // with 1.5 and 0.3 prove that a stored zoom is really used.
    const PageCase cases[] = {
        {"sound", {}, {}, {1338, 968}, 0.75f, {10, 38}},
        {"both sides 0",
         {{"pageCanvasSizeWKey", real(0)}, {"pageCanvasSizeHKey", real(0)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"sides missing", {}, {"pageCanvasSizeWKey", "pageCanvasSizeHKey"}, {1706, 1280}, 0.75f, {10, 38}},
        {"one side 0",
         {{"pageCanvasSizeWKey", real(0)}, {"pageCanvasSizeHKey", real(500)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"one side negative",
         {{"pageCanvasSizeWKey", real(5000)}, {"pageCanvasSizeHKey", real(-3)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"one side missing", {}, {"pageCanvasSizeHKey"}, {1706, 1280}, 0.75f, {10, 38}},
        {"width NaN",
         {{"pageCanvasSizeWKey", real(nan)}, {"pageCanvasSizeHKey", real(968)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"height infinite",
         {{"pageCanvasSizeWKey", real(1338)}, {"pageCanvasSizeHKey", real(inf)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"height past float",
         {{"pageCanvasSizeWKey", real(1338)}, {"pageCanvasSizeHKey", real(1e300)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"sides clamped",
         {{"pageCanvasSizeWKey", real(5000)}, {"pageCanvasSizeHKey", real(0.25)}},
         {},
         {4096, 1},
         0.75f,
         {10, 38}},
        {"sides not finite",
         {{"pageCanvasSizeWKey", real(nan)}, {"pageCanvasSizeHKey", real(inf)}},
         {},
         {1706, 1280},
         0.75f,
         {10, 38}},
        {"zoom 0", {{"pageCanvasScaleKey", real(0)}}, {}, {1338, 968}, 0.75f, {10, 38}},
        {"zoom missing", {}, {"pageCanvasScaleKey"}, {1338, 968}, 0.75f, {10, 38}},
        {"zoom negative", {{"pageCanvasScaleKey", real(-1)}}, {}, {1338, 968}, 0.75f, {10, 38}},
        {"zoom too large", {{"pageCanvasScaleKey", real(1.6)}}, {}, {1338, 968}, 0.75f, {10, 38}},
        {"zoom at most", {{"pageCanvasScaleKey", real(1.5)}}, {}, {1338, 968}, 1.5f, {10, 38}},
        {"zoom small", {{"pageCanvasScaleKey", real(0.3)}}, {}, {1338, 968}, 0.3f, {10, 38}},
        {"zoom NaN", {{"pageCanvasScaleKey", real(nan)}}, {}, {1338, 968}, 0.75f, {10, 38}},
        {"position at the limits",
         {{"pageCanvasPosXKey", real(2000)}, {"pageCanvasPosYKey", real(-2000)}},
         {},
         {1338, 968},
         0.75f,
         {2000, -2000}},
        {"position past the limit",
         {{"pageCanvasPosXKey", real(2000.5)}, {"pageCanvasPosYKey", real(0)}},
         {},
         {1338, 968},
         0.75f,
         {10, 38}},
        {"position 0, 0",
         {{"pageCanvasPosXKey", real(0)}, {"pageCanvasPosYKey", real(0)}},
         {},
         {1338, 968},
         0.75f,
         {10, 38}},
        {"position 0, 5",
         {{"pageCanvasPosXKey", real(0)}, {"pageCanvasPosYKey", real(5)}},
         {},
         {1338, 968},
         0.75f,
         {0, 5}},
        {"position infinite",
         {{"pageCanvasPosXKey", real(-inf)}, {"pageCanvasPosYKey", real(5)}},
         {},
         {1338, 968},
         0.75f,
         {0, 5}},
        {"wrong types",
         {{"pageCanvasSizeWKey", str("800")},
          {"pageCanvasScaleKey", flag(true)},
          {"pageCanvasPosXKey", str("3")}},
         {},
         {1706, 1280},
         0.75f,
         {0, 38}},
    };
    for (const auto& c : cases) {
        // A new set of values for each row keeps one case's changes from leaking into the next.
        Values page = pageValues();
        for (const auto& [k, v] : c.changes) setKey(page, k, v);
        for (const auto& k : c.removed) removeKey(page, k);
        // Packs the page into the smallest project that can hold it and takes it through the full
        // read, so the repairs are tested where they are applied and not in isolation.
        auto project = read(archiveOf(object("Project", projectValues({object("Page", page)}))));
        const Page& p = *project->pages.at(0);
        EXPECT_EQ(p.canvasSize, c.canvas) << c.name;
        EXPECT_EQ(p.pageScale, c.scale) << c.name;
        EXPECT_EQ(p.position, c.position) << c.name;
        EXPECT_TRUE(p.hasThumbnail) << c.name;
        EXPECT_EQ(p.thumbnail->size(), (ui::Size{107, 81})) << c.name;
    }
}

// Each case alters a sound button and brings its own check, since different fields matter each
// time. Numbers that are not finite become 0, large ones are clamped, values of the wrong type
// count as missing, and integers used as indexes are kept even if they point nowhere.
TEST_F(ProjectArchiveTest, ElementRepairsAndDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Values changes;
        std::vector<std::string> removed;
        std::function<void(const Element&)> check;
    };
    const Case cases[] = {
        {"not finite",
         {{"elementPositionXKey", real(nan)},
          {"elementPositionYKey", real(inf)},
          {"elementSizeWKey", real(-inf)},
          {"elementFontSizeKey", real(nan)},
          {"elementThicknessKey", real(inf)}},
         {},
         [](const Element& e) {
             // NaN and infinity become 0 here and not the nearest limit, unlike the large finite
             // values in the next case.
             EXPECT_EQ(e.position, (ui::Point{0, 0}));
             // Only the width was altered in this case, so the height still has its sound value
             // and is left out of the check.
             EXPECT_EQ(e.size.width, 0);
             EXPECT_EQ(e.fontSize, 0);
             EXPECT_EQ(e.thickness, 0);
         }},
        {"extreme",
         {{"elementPositionXKey", real(1e9)},
          {"elementPositionYKey", real(-1e9)},
          {"elementSizeWKey", real(1e38)},
          {"elementSizeHKey", real(1e300)},
          {"elementFontSizeKey", real(-1e6)},
          {"elementThicknessKey", real(1e6)}},
         {},
         [](const Element& e) {
             // Coordinates are clamped to 100000 in either direction with the sign kept: 1e9 gives
             // 100000 and -1e9 gives -100000. Font size and thickness have a tighter limit of
             // 10000.
             EXPECT_EQ(e.position, (ui::Point{100000, -100000}));
             // 1e300 is infinite as a 32-bit float, so it reads as 0.
             EXPECT_EQ(e.size, (ui::Size{100000, 0}));
             EXPECT_EQ(e.fontSize, -10000);
             EXPECT_EQ(e.thickness, 10000);
         }},
        {"before thickness and colours existed",
         {},
         {"elementThicknessKey", "elementTextColorKey", "elementBorderColorKey", "elementBGColorKey",
          "elementLinkPageKey"},
         [](const Element& e) {
             // Files without these keys must still open, with 0 standing for each absent value.
             EXPECT_EQ(e.thickness, 0);
             EXPECT_EQ(e.textColor + e.borderColor + e.bgColor + e.linkPage, 0);
         }},
        {"no keys",
         {},
         {"elementPositionXKey", "elementPositionYKey", "elementSizeWKey", "elementSizeHKey",
          "elementTextKey", "elementFontSizeKey", "elementIsOnKey", "elementIsRotatedKey",
          "elementIsLockedKey", "activeTabIndexKey", "name", "elementThicknessKey", "elementTextColorKey",
          "elementBorderColorKey", "elementBGColorKey", "elementLinkPageKey"},
         [](const Element& e) {
             EXPECT_EQ(e.text, "");
             EXPECT_EQ(e.name, "Button");  // the class's display name
             EXPECT_EQ(e.fontSize, 0);
             EXPECT_FALSE(e.isOn);
             EXPECT_EQ(e.size, (ui::Size{0, 0}));
         }},
        {"wrong types",
         {{"elementTextKey", integer(12)},
          {"name", list({})},
          {"elementPositionXKey", str("5")},
          {"elementIsOnKey", real(2.5)},
          {"elementFontSizeKey", flag(true)}},
         {},
         [](const Element& e) {
             EXPECT_EQ(e.text, "");
             EXPECT_EQ(e.name, "Button");
             EXPECT_EQ(e.position.x, 0);
             // The stored 2.5 is not zero, but a real number is no flag and is not converted to
             // true. The reverse holds below: a stored true does not become a font size of 1.
             EXPECT_FALSE(e.isOn);
             EXPECT_EQ(e.fontSize, 0);
         }},
        {"integers as stored",
         {{"elementTextColorKey", integer(999)},
          {"activeTabIndexKey", integer(1LL << 40)},
          {"elementLinkPageKey", integer(-5)}},
         {},
         [](const Element& e) {
             // A colour index beyond the known colours is not repaired when read, so it can be
             // written back as it was. The lookup has to cope with it instead, and answers black.
             EXPECT_EQ(e.textColor, 999);
             EXPECT_EQ(e.getColorFor(0), ui::Color::black());
             // 1 << 40 is 1099511627776, which does not fit in 32 bits. It is held at 2147483647;
             // plain truncation would have given 0.
             EXPECT_EQ(e.activeTabIndex, std::numeric_limits<std::int32_t>::max());
             EXPECT_EQ(e.linkPage, -5);
         }},
    };
    for (const auto& c : cases) {
        Values element = elementValues("hello");
        for (const auto& [k, v] : c.changes) setKey(element, k, v);
        for (const auto& k : c.removed) removeKey(element, k);
        auto page = object("Page", pageValues({object("ButtonElem", element)}));
        auto project = read(archiveOf(object("Project", projectValues({page}))));
        // Stops the test before the index below if the button was dropped instead of repaired.
        ASSERT_EQ(project->pages.at(0)->elements.size(), 1u) << c.name;
        // The check functions do not know which case they belong to; the trace adds its name to
        // any failure inside them.
        SCOPED_TRACE(c.name);
        c.check(*project->pages[0]->elements[0]);
    }
}

TEST_F(ProjectArchiveTest, ProjectAndListRepairs) {
    // No keys at all: empty name and id, and a page to work on.
    auto empty = read(archiveOf(object("Project", {})));
    EXPECT_EQ(empty->name, "");
    EXPECT_EQ(empty->projectId, "");
    // A project is never left without a page. The added page carries the name a new page gets,
    // while a stored page that lacks its name key reads as an empty name, as checked further down.
    ASSERT_EQ(empty->pages.size(), 1u);
    EXPECT_EQ(empty->pages[0]->name, "Page Name");

    // Entries of the wrong class are dropped from every list.
    auto group = object("GroupedElement", elementValues());
    // The group lists a page and a line. Only the line may remain, so the filter has to work
    // inside groups as well as on the page.
    group->values.emplace_back("elementsInGroup",
                               list({object("Page", pageValues()), object("LineElem", elementValues())}));
    // Dropping the string between the button and the group closes the gap, which is why the group
    // is expected at index 1 and not 2.
    auto page = object("Page", pageValues({object("ButtonElem", elementValues()),
                                           std::make_shared<ui::StringObject>("x"), group}));
    removeKey(page->values, "pageNameKey");
    auto project =
        read(archiveOf(object("Project", projectValues({object("ButtonElem", elementValues()), page}))));
    ASSERT_EQ(project->pages.size(), 1u);
    EXPECT_EQ(project->pages[0]->name, "");
    ASSERT_EQ(project->pages[0]->elements.size(), 2u);
    auto g = std::dynamic_pointer_cast<GroupedElement>(project->pages[0]->elements[1]);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->elementsInGroup.size(), 1u);
    EXPECT_EQ(g->elementsInGroup[0]->className(), "LineElem");
}

// Unlike wrong values, which are repaired, these files are turned down as a whole. The loop uses
// EXPECT_THROW with the file's name, so one file that slips through is reported and the rest are
// still tried.
TEST_F(ProjectArchiveTest, HostileFilesAreRefused) {
    const char* refused[] = {
        "hostile_unknown_class.Wiremark", "hostile_dictionary.Wiremark",
        "hostile_group_cycle.Wiremark",   "hostile_project_cycle.Wiremark",
        "hostile_shared_page.Wiremark",   "hostile_shared_element.Wiremark",
        "hostile_deep_groups.Wiremark",   "hostile_too_many_pages.Wiremark",
        "hostile_root_is_page.Wiremark",
    };
    for (const char* name : refused) {
        EXPECT_THROW(readFixture(name), ui::Exception) << name;
    }
    // Keys a class does not read are never decoded: a button drops the image view it carries.
    // Read with its unknown keys kept, the image view is out of place and refused.
    auto button = readFixture("hostile_image_view_out_of_place.Wiremark");
    ASSERT_EQ(button->pages.at(0)->elements.size(), 1u);
    EXPECT_EQ(button->pages[0]->elements[0]->className(), "ButtonElem");
    {
        // The inner block limits the replacement reader to this one read; the files after it are
        // read with the ordinary readers again.
        ElementsKept kept("ButtonElem", "Button");
        EXPECT_THROW(readFixture("hostile_image_view_out_of_place.Wiremark"), ui::Exception);
    }
    // Their sound twins at the limits are read.
    EXPECT_EQ(readFixture("ok_twenty_pages.Wiremark")->pages.size(), 20u);
    auto deep = readFixture("ok_deep_groups.Wiremark");
    int depth = 0;
    ElementPtr e = deep->pages[0]->elements[0];
    // Follows the first child of each group until it meets something that is no group, counting
    // the groups passed. An empty group would make at(0) throw instead of ending the count early.
    while (auto g = std::dynamic_pointer_cast<GroupedElement>(e)) {
        ++depth;
        e = g->elementsInGroup.at(0);
    }
    EXPECT_EQ(depth, 32);
}

TEST_F(ProjectArchiveTest, HostileValuesReadAsRepairedDefaults) {
    auto wrong = readFixture("hostile_wrong_types.Wiremark");
    EXPECT_EQ(wrong->name, "");
    EXPECT_EQ(wrong->projectId, "");
    ASSERT_EQ(wrong->pages.size(), 2u);  // the element among the pages is dropped
    // The same repairs as in the tables above, but reached through a stored file with several
    // faults in one page, so one repair must not prevent the next.
    const Page& page = *wrong->pages[0];
    EXPECT_EQ(page.name, "");
    EXPECT_EQ(page.canvasSize, (ui::Size{1706, 1280}));  // a string and a flag: both sides 0
    EXPECT_EQ(page.pageScale, 0.75f);
    EXPECT_EQ(page.position, (ui::Point{0, 5}));
    EXPECT_EQ(page.thumbnail->size(), (ui::Size{107, 81}));
    ASSERT_EQ(page.elements.size(), 2u);  // the page among the elements is dropped
    const Element& bad = *page.elements[0];
    EXPECT_EQ(bad.position, (ui::Point{0, 0}));
    EXPECT_EQ(bad.text, "");
    EXPECT_EQ(bad.name, "Button");
    EXPECT_EQ(bad.fontSize, 0);
    EXPECT_EQ(bad.textColor, 0);
    EXPECT_TRUE(wrong->pages[1]->elements.empty());

    auto numbers = readFixture("hostile_nan_inf.Wiremark");
    const Page& p = *numbers->pages[0];
    EXPECT_EQ(p.canvasSize, (ui::Size{1706, 1280}));
    EXPECT_EQ(p.pageScale, 0.75f);
    EXPECT_EQ(p.position, (ui::Point{10, 38}));
    const Element& e = *p.elements[0];
    EXPECT_EQ(e.position, (ui::Point{0, 0}));
    // The negative height is clamped and not reset: sizes below zero are let through for elements,
    // though a canvas side below zero is replaced.
    EXPECT_EQ(e.size, (ui::Size{100000, -100000}));
    EXPECT_EQ(e.fontSize, 0);
    EXPECT_EQ(e.thickness, 10000);
    EXPECT_EQ(e.activeTabIndex, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(e.linkPage, -5);
    EXPECT_EQ(e.getColorFor(0), ui::Color::black());

    auto pictures = readFixture("hostile_bad_png.Wiremark");
    ASSERT_EQ(pictures->pages.size(), 4u);
    // Whatever the stored pictures hold, each page must end up with a thumbnail of the normal
    // size, so code that shows thumbnails need not deal with a missing one.
    for (const auto& page : pictures->pages) {
        EXPECT_TRUE(page->hasThumbnail) << page->name;
        ASSERT_TRUE(page->thumbnail) << page->name;
        EXPECT_EQ(page->thumbnail->size(), (ui::Size{107, 81})) << page->name;
    }

    auto none = readFixture("hostile_no_pages.Wiremark");
    ASSERT_EQ(none->pages.size(), 1u);
    // The page added to an empty project is 1338 x 968. The 1706 x 1280 used elsewhere is the
    // repair for a stored page with unusable sides, so the two cases must not be merged.
    EXPECT_EQ(none->pages[0]->canvasSize, (ui::Size{1338, 968}));
}

// The limit is 10000 elements for the whole project, counting groups and what they contain.
TEST_F(ProjectArchiveTest, TooManyElementsAreRefused) {
    // Written here: such files are too large to keep as fixtures.
    auto count = [](int n) {
        Project project;
        for (int p = 0; p < 2; ++p) {
            auto page = std::make_shared<Page>(Page::FromArchive{});
            // The pages come with a ready thumbnail of the usual size, so the number of elements
            // is what the two archives differ in.
            page->hasThumbnail = true;
            page->thumbnail = ui::Image::filled({107, 81}, ui::Color::whiteColor());
            project.pages.push_back(page);
        }
        auto group = std::make_shared<GroupedElement>();
        project.pages[1]->elements.push_back(group);
        for (int i = 1; i < n; ++i) {
            auto e = plain("RedXElem");
            if (i % 2) {
                group->elementsInGroup.push_back(e);
            } else {
                project.pages[0]->elements.push_back(e);
            }
        }
        return ProjectArchive::archivedData(project);
    };
    EXPECT_NO_THROW(read(count(10000)));
    EXPECT_THROW(read(count(10001)), ui::Exception);
}

TEST_F(ProjectArchiveTest, FilesThatAreNoProjectAreRefused) {
    // From nothing at all to nearly right: no bytes, bytes with no structure, and a well-formed
    // property list in XML that is no archive.
    EXPECT_THROW(read({}), ui::Exception);
    EXPECT_THROW(read(Bytes(100, 0x41)), ui::Exception);
    const std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
    EXPECT_THROW(read(Bytes(xml.begin(), xml.end())), ui::Exception);
    // A sound archive under another root key.
    EXPECT_THROW(ProjectArchive::readProject(ProjectArchive::archivedData(*fullProject()), "other"),
                 ui::Exception);
    // Missing file, and a file over 50 MB (refused before it is parsed).
    EXPECT_THROW(ProjectArchive::readProjectFile(documentPath("missing.Wiremark")), ui::Exception);
    Bytes big = ProjectArchive::archivedData(*fullProject());
    // The front of the data is still a sound project; zeros bring it to one byte over the limit.
    // The size is checked for bytes in memory as well as for a file.
    big.resize(ProjectArchive::kMaxFileBytes + 1, 0);
    EXPECT_THROW(read(big), ui::Exception);
    // If the write failed, reading would throw for a missing file with the same exception type,
    // and the check below would pass for the wrong reason.
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("big.Wiremark"), big));
    EXPECT_THROW(ProjectArchive::readProjectFile(documentPath("big.Wiremark")), ui::Exception);
}

// Records what an element could reach when its views were built.
class LinkProbeElem : public Element {
  public:
    // The flags are static because the reader creates the element deep inside the archive code and
    // the test never holds it. Each call of constructView overwrites them, so they describe the
    // latest one.
    static inline bool sawController = false;
    static inline bool sawPage = false;
    // Builds no views; it only notes whether the controller and page links were already in place
    // at that moment.
    void constructView() override {
        sawController = mainViewController != nullptr;
        sawPage = page.lock() != nullptr;
    }
    // Answers with the stored class name under which the test registers the probe.
    std::string className() const override { return "PageLinkAreaElem"; }
};

// Views may need the page and the controller while they are being built, so drawing a thumbnail
// before linking would show an incomplete page. The probe sits two groups deep, where links arrive
// only if linking goes all the way down.
TEST_F(ProjectArchiveTest, MissingThumbnailsAreDrawnAfterLinking) {
    setElementReader("PageLinkAreaElem", decodeElement<LinkProbeElem>);
    // Static values last between runs in one process, for example when tests are repeated, so they
    // are cleared before reading.
    LinkProbeElem::sawController = LinkProbeElem::sawPage = false;
    auto inner = object("GroupedElement", elementValues());
    inner->values.emplace_back("elementsInGroup", list({object("PageLinkAreaElem", elementValues())}));
    auto outer = object("GroupedElement", elementValues());
    outer->values.emplace_back("elementsInGroup", list({inner}));
    auto project = read(archiveOf(object("Project", projectValues({object("Page", pageValues({outer}))}))));
    // The probe's reader is cleared as soon as the read is done; the flags keep what it saw.
    setElementReader("PageLinkAreaElem", {});
    EXPECT_TRUE(LinkProbeElem::sawController);
    EXPECT_TRUE(LinkProbeElem::sawPage);
    EXPECT_TRUE(project->pages[0]->hasThumbnail);
}

}  // namespace
}  // namespace wm::testing
