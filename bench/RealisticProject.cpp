/*
 * Builds sample projects of varied elements, texts, groups and pictures for benchmarks to work on.
 * One seeded generator is passed by reference through build, element, words and picture, so an
 * extra draw anywhere shifts everything drawn after it, while the same counts lead to the same
 * draws from run to run. realisticProject sets up the temporary app home first, then builds a
 * project on the first request for its size and hands out the same object from then on.
 */
#include "bench/RealisticProject.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <random>

#include "elements/ElementRegistry.h"
#include "elements/basic/ImageElem.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/storage/AppFolders.h"
#include "platform/views/ImageView.h"

namespace bench {

namespace {

const char* const kWords[] = {"Sign in",        "Password", "Überblick",     "Settings",     "Profile",
                              "Search results", "Checkout", "Add to cart",   "Ärger",        "Message",
                              "Inbox",          "Drafts",   "Notifications", "Help",         "About us",
                              "Contact",        "Größe",    "Price",         "Next",         "Back",
                              "Save changes",   "Cancel",   "日本語",        "Order history"};

std::string words(std::mt19937& random, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i) s += (random() % 4 == 0) ? "," : " ";
        s += kWords[random() % std::size(kWords)];
    }
    return s;
}

// A photo-like picture: bands and blocks of many colours, so its PNG is not trivially small.
ui::ImagePtr picture(std::mt19937& random) {
    ui::beginImageContext({240, 180}, true, 1);
    ui::GraphicsContext* context = ui::currentContext();
    for (int block = 0; context && block < 300; ++block) {
        // Braced lists are evaluated from left to right, so the draws for colour, place and size
        // come in a fixed order.
        context->setFillColor({static_cast<float>(random() % 256) / 255,
                               static_cast<float>(random() % 256) / 255,
                               static_cast<float>(random() % 256) / 255, 1});
        context->fillRect({static_cast<float>(random() % 240), static_cast<float>(random() % 180),
                           static_cast<float>(4 + random() % 40), static_cast<float>(4 + random() % 30)});
    }
    ui::ImagePtr image = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    return image;
}

wm::ElementPtr element(std::mt19937& random, std::size_t index, const ui::ImagePtr& photo) {
    const auto& entries = wm::elementRows();
    wm::ElementPtr e;
    // Starts at the row for index and moves on past rows that make nothing, once round the table
    // at most. With 10 rows, index 12 starts at row 2 and tries row 3 if that yields no element.
    // An empty table skips the loop and the result is null.
    for (std::size_t tries = 0; !e && tries < entries.size(); ++tries) {
        const auto& entry = entries[(index + tries) % entries.size()];
        if (entry.make) e = entry.make();
    }
    if (!e) return nullptr;
    e->position = {static_cast<float>(random() % 1200) + 0.5f, static_cast<float>(random() % 900) + 0.25f};
    e->size = {static_cast<float>(40 + random() % 300), static_cast<float>(20 + random() % 200)};
    e->text = words(random, 1 + static_cast<int>(random() % 6));
    e->fontSize = static_cast<float>(10 + random() % 20);
    e->textColor = static_cast<std::int32_t>(random() % 50);
    e->borderColor = static_cast<std::int32_t>(random() % 50);
    e->bgColor = static_cast<std::int32_t>(random() % 50);
    e->linkPage = static_cast<std::int32_t>(random() % 21);
    e->isOn = random() % 2;
    // The image elements of a page all get the same picture; where photo is null they stay as they
    // were made.
    if (auto image = std::dynamic_pointer_cast<wm::ImageElem>(e); image && photo && image->imageArea)
        image->imageArea->setImage(photo);
    return e;
}

wm::ProjectPtr build(int pages, int elementsPerPage) {
    std::mt19937 random(20240522);
    auto project = std::make_shared<wm::Project>("Realistic");
    // Runs on across pages, so a new page goes on in the element table where the last one stopped.
    std::size_t index = 0;
    // p starts at 0, so the second, sixth and tenth pages get a photo, and a one-page project has
    // none.
    for (int p = 0; p < pages; ++p) {
        wm::PagePtr page = project->addNewPage();
        page->name = "Page " + std::to_string(p + 1) + " " + words(random, 1);
        // One page in four has a picture of its own, used by its image elements.
        const ui::ImagePtr photo = p % 4 == 1 ? picture(random) : nullptr;
        for (int i = 0; i < elementsPerPage;) {
            if (i % 10 == 9 && i + 3 <= elementsPerPage) {
                auto group = std::make_shared<wm::GroupedElement>();
                for (int k = 0; k < 3; ++k, ++i) {
                    if (auto e = element(random, index++, photo)) group->elementsInGroup.push_back(e);
                }
                page->elements.push_back(group);
            } else {
                if (auto e = element(random, index++, photo)) page->elements.push_back(e);
                ++i;
            }
        }
        // The thumbnail of the filled page, as an edit leaves it.
        page->createPageView(false);
        // Done once the loop above has added the page's elements, and between creating and
        // destroying the page view, so the kept project holds no view from here.
        page->updatePreviewImg();
        page->destroyPageView();
    }
    return project;
}

}  // namespace

const std::string& home() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wiremark-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return std::string("/tmp");
        ::setenv("WIREMARK_HOME", pattern.c_str(), 1);
        // Has to follow the setenv, so that folders looked up after the reset can see the new
        // home.
        ui::AppFolders::reset();
        return pattern;
    }();
    return path;
}

wm::ProjectPtr realisticProject(int pages, int elementsPerPage) {
    home();
    static std::map<std::pair<int, int>, wm::ProjectPtr> made;
    // Callers share the project kept here, so a change made by one, such as setting projectId,
    // shows up for the next one asking for the same size.
    auto& project = made[{pages, elementsPerPage}];
    if (!project) project = build(pages, elementsPerPage);
    return project;
}

}  // namespace bench
