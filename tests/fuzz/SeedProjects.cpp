// Writes the generated part of the fuzz seed corpus: small projects made by our own writer that
// between them hold every element class, groups, a picture, page links and pages with and
// without thumbnails. Run it by hand when the stored form changes:
//   build-fuzz/tests/fuzz/wm_fuzz_seeds tests/fuzz/corpus

#include <cstdio>
#include <memory>
#include <string>

#include "elements/ElementRegistry.h"
#include "elements/basic/ImageElem.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/base/Color.h"
#include "platform/graphics/Image.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/ImageView.h"

namespace {

using namespace wm;

ElementPtr made(const ElementRow& row, int seed) {
    auto e = row.make();
    e->position = {20.0f + 30 * (seed % 8), 40.0f + 50 * (seed / 8)};
    e->text = "Text " + std::to_string(seed);
    e->textColor = seed % 50;
    e->linkPage = seed % 3;
    return e;
}

// A page with no thumbnail stored; the reader draws one.
void dropThumbnail(Page& page) {
    page.thumbnail.reset();
    page.hasThumbnail = false;
}

bool write(const Project& project, const std::string& folder, const std::string& name) {
    const std::string path = folder + "/gen_" + name + ".Wiremark";
    if (ProjectArchive::writeProject(project, path)) return true;
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    ui::testing::AppHarness harness;
    bool ok = true;

    // Every class that is built, eight to a file so that each file stays small.
    const auto& rows = elementRows();
    int file = 0;
    for (std::size_t first = 0; first < rows.size(); first += 8, ++file) {
        Project project("Classes " + std::to_string(file));
        auto page = project.addNewPage();
        dropThumbnail(*page);
        for (std::size_t i = first; i < rows.size() && i < first + 8; ++i) {
            if (rows[i].make) page->elements.push_back(made(rows[i], static_cast<int>(i)));
        }
        ok &= write(project, folder, "classes_" + std::to_string(file));
    }

    // Groups three deep, on a page with its thumbnail.
    {
        Project project("Groups");
        auto page = project.addNewPage();
        auto inner = std::make_shared<GroupedElement>();
        inner->elementsInGroup = {made(elementRow(ElementKind::Button), 1),
                                  made(elementRow(ElementKind::Line), 2)};
        auto middle = std::make_shared<GroupedElement>();
        middle->elementsInGroup = {inner, made(elementRow(ElementKind::Arrow), 3)};
        auto outer = std::make_shared<GroupedElement>();
        outer->elementsInGroup = {middle, made(elementRow(ElementKind::RedX), 4)};
        page->elements = {outer, made(elementRow(ElementKind::StickyNote), 5)};
        page->createPageView(false);
        page->destroyPageView();
        ok &= write(project, folder, "groups");
    }

    // A picture element with its picture, and three pages linked to each other.
    {
        Project project("Pictures and links");
        for (int p = 0; p < 3; ++p) {
            auto page = project.addNewPage();
            page->name = "Page " + std::to_string(p + 1);
            dropThumbnail(*page);
            auto link = made(elementRow(ElementKind::PageLinkArea), p);
            link->linkPage = (p + 1) % 3 + 1;
            page->elements.push_back(link);
        }
        auto picture = std::dynamic_pointer_cast<ImageElem>(made(elementRow(ElementKind::Image), 7));
        if (picture) {
            picture->imageArea->setImage(ui::Image::filled({6, 4}, ui::Color::red()));
            project.pages[0]->elements.push_back(picture);
        }
        ok &= write(project, folder, "pictures_links");
    }

    // The smallest project: one empty page.
    {
        Project project("Empty");
        dropThumbnail(*project.addNewPage());
        ok &= write(project, folder, "empty");
    }
    return ok ? 0 : 1;
}
