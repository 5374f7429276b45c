// The drawn artwork and the text resources, as the build leaves them in the resources folder.

#include <cairo.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "elements/basic/IconElem.h"
#include "tests/resources/ResourceNames.h"

using wm::testing::DrawnPicture;
using wm::testing::missingPictures;
using wm::testing::readManifest;
using wm::testing::resourcesFolder;

namespace {

// A decoded PNG with shared ownership of its surface. Width and height stay 0 unless loading
// worked, so loops over a failed picture do nothing; at() and alpha() need ok() to be true first.
struct Pixels {
    std::shared_ptr<cairo_surface_t> surface;
    int width = 0, height = 0;

    // On failure cairo hands back a surface in an error state, not null, so the status has to be
    // checked as well.
    bool ok() const { return surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
    // Premultiplied ARGB of one pixel.
    std::uint32_t at(int x, int y) const {
        // The stride is in bytes and can be larger than 4 * width, so the row is found by byte
        // offset before the cast to 32-bit pixels. Coordinates are not checked and must lie inside
        // the picture.
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    }
    // The top byte: 0x80402010 gives 0x80, which is 128. 0 is fully transparent and 255 opaque.
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

Pixels load(const std::string& name) {
    std::string path = resourcesFolder() + "/" + name;
    // The deleter releases the surface whatever its status, so a failed load needs no path of its
    // own.
    std::shared_ptr<cairo_surface_t> s(cairo_image_surface_create_from_png(path.c_str()),
                                       cairo_surface_destroy);
    Pixels p{s};
    if (p.ok()) {
        // Cairo asks for a flush before the pixel data is read directly.
        cairo_surface_flush(s.get());
        p.width = cairo_image_surface_get_width(s.get());
        p.height = cairo_image_surface_get_height(s.get());
    }
    return p;
}

// Share of the pixels that are not fully transparent.
double inked(const Pixels& p) {
    // Faint pixels count like solid ones, as anything above alpha 0 is included. In a 100 x 50
    // picture, 100 such pixels give 0.02. An empty picture would divide 0 by 0, so callers check
    // ok() first.
    long count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) count += p.alpha(x, y) > 0;
    return static_cast<double>(count) / (static_cast<double>(p.width) * p.height);
}

struct Tone {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the opaque pixels, on a 0 to 1 scale.
Tone meanTone(const Pixels& p) {
    Tone t;
    long n = 0;
    // Every second pixel of every second row is enough for a mean and reads about a quarter of the
    // picture.
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            std::uint32_t v = p.at(x, y);
            // Channels are premultiplied, and only at full alpha do they equal the real colour, so
            // other pixels are skipped rather than divided back.
            if ((v >> 24) != 0xff) continue;
            // Worked through: 0xffcc9966 adds 204 / 255 = 0.8 red, 0.6 green and 0.4 blue.
            t.r += ((v >> 16) & 0xff) / 255.0;
            t.g += ((v >> 8) & 0xff) / 255.0;
            t.b += (v & 0xff) / 255.0;
            ++n;
        }
    // With no opaque pixel sampled the result stays at zero and the division is skipped.
    if (n) t = {t.r / n, t.g / n, t.b / n};
    return t;
}

std::string contentKey(const Pixels& p) {
    // Every pixel value in row order, so equal keys mean equal pixels. The comma keeps 1, 23 apart
    // from 12, 3. The size is not part of the key; square icons with the same number of pixels
    // have the same size anyway.
    std::string key;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) key += std::to_string(p.at(x, y)) + ",";
    return key;
}

std::map<std::string, DrawnPicture> manifestByName() {
    std::map<std::string, DrawnPicture> byName;
    // If a name is listed twice, the later entry replaces the earlier one.
    for (const DrawnPicture& p : readManifest()) byName[p.name] = p;
    return byName;
}

// Returns the bytes unchanged, or an empty string when the file cannot be opened; callers test for
// empty before looking further.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The icon control's own table, in index order: an index in a project file names its picture.
const std::vector<std::string>& kIconTable = wm::IconElem::iconTable();

// The theme tables' pairs, "Riridu" first, "Classic" second.
const std::vector<std::pair<std::string, std::string>> kThemePairs = {
    {"wood_drawer_960_riridu.png", "wood_drawer_960.png"},
    {"wood_drawer_704_riridu.png", "wood_drawer_704.png"},
    {"dispenser_full_riridu.png", "dispenser_full.png"},
    {"canvas_riridu.png", "canvas.png"},
    {"metal_drawer_960_riridu.png", "metal_drawer_960.png"},
    {"metal_drawer_704_riridu.png", "metal_drawer_704.png"},
    {"drawerpane_riridu.png", "drawerpane.png"},
    {"all_riridu.png", "all.png"},
    {"web_riridu.png", "web.png"},
    {"iphoneipad_riridu.png", "iphoneipad.png"},
    {"markup_riridu.png", "markup.png"},
};

}  // namespace

TEST(Artwork, EveryManifestEntryIsADrawnPngOfItsListedSize) {
    std::vector<DrawnPicture> manifest = readManifest();
    // Without a floor, an empty manifest would let the loop below pass having checked nothing.
    ASSERT_GT(manifest.size(), 250u) << "no manifest in " << resourcesFolder();
    for (const DrawnPicture& entry : manifest) {
        SCOPED_TRACE(entry.name);
        Pixels p = load(entry.name);
        // Stops the test at the first unreadable picture, since the pixel checks below need a good
        // surface; wrong sizes are only noted and the loop goes on.
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p.width, entry.width);
        EXPECT_EQ(p.height, entry.height);
        EXPECT_LE(std::max(p.width, p.height), 8192);  // the decoder refuses larger pictures
        EXPECT_GT(inked(p), 0.02) << "nearly blank";
    }
}

TEST(Artwork, IconTableIsDrawnAsDistinctSquareIcons) {
    EXPECT_EQ(kIconTable.size(), 120u);
    // The helper returns the names it could not find, so an empty list means that the whole table
    // is present.
    EXPECT_EQ(missingPictures(kIconTable), std::vector<std::string>{});
    auto manifest = manifestByName();
    std::map<std::string, std::string> seen;  // content -> first name with it
    for (const std::string& name : kIconTable) {
        SCOPED_TRACE(name);
        // Looking up an unknown name adds an entry of size 0 x 0. That would count as square, but
        // it fails the minimum of 75 below.
        const DrawnPicture& entry = manifest[name];
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_GE(entry.width, 75);  // the largest fixed size of the icon control
        Pixels p = load(name);
        ASSERT_TRUE(p.ok());
        // emplace leaves an existing entry alone. On a repeat, fresh is false and it->second is
        // the earlier icon with the same pixels, which the message names.
        auto [it, fresh] = seen.emplace(contentKey(p), name);
        EXPECT_TRUE(fresh) << "looks the same as " << it->second;
    }
}

TEST(Artwork, PicturesShownAtTheirOwnProportionsHaveTheirFrameSize) {
    // Palette pictures are fitted into buttons of 80 x the palette table's height; headers, the
    // add-page button and the inspector's picture buttons show at their own size.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"pal_obj_browser.png", {80, 53}},
        {"pal_obj_tabpanel.png", {80, 50}},
        {"pal_obj_data_grid.png", {80, 80}},
        {"pal_obj_container.png", {80, 50}},
        {"pal_obj_textarea.png", {80, 50}},
        {"pal_obj_image.png", {80, 77}},
        {"pal_obj_videoplayer.png", {80, 60}},
        {"pal_obj_navbar.png", {80, 30}},
        {"pal_obj_scrollbar.png", {80, 45}},
        {"pal_obj_line.png", {80, 30}},
        {"pal_object_cookiecrumbs.png", {80, 30}},
        {"pal_object_linkbar.png", {80, 30}},
        {"pal_obj_bigtitle.png", {80, 30}},
        {"pal_obj_smalltitle.png", {80, 30}},
        {"pal_obj_paragraph.png", {80, 30}},
        {"pal_object_loremipsum.png", {80, 30}},
        {"pal_obj_ordered_list.png", {80, 50}},
        {"pal_obj_inputbox.png", {80, 30}},
        {"pal_obj_button.png", {80, 31}},
        {"pal_obj_select.png", {80, 30}},
        {"pal_object_link.png", {80, 30}},
        {"pal_obj_radio.png", {80, 30}},
        {"pal_obj_checkbox.png", {80, 30}},
        {"pal_obj_calendar.png", {80, 80}},
        {"pal_obj_chart.png", {80, 50}},
        {"pal_obj_iphone.png", {80, 120}},
        {"pal_obj_iphone_tabs.png", {80, 60}},
        {"pal_obj_toolbar.png", {80, 31}},
        {"pal_obj_listview.png", {80, 50}},
        {"pal_obj_map.png", {80, 77}},
        {"pal_obj_backbtn.png", {80, 30}},
        {"pal_obj_onoff.png", {80, 30}},
        {"pal_obj_segmented.png", {80, 30}},
        {"pal_obj_slider.png", {80, 30}},
        {"pal_obj_picker.png", {80, 50}},
        {"pal_obj_iphone_kb.png", {80, 40}},
        {"pal_obj_coverflow.png", {80, 50}},
        {"pal_obj_ipad.png", {80, 65}},
        {"pal_obj_splitview.png", {80, 70}},
        {"pal_obj_ipad_tabs.png", {80, 60}},
        {"pal_obj_ipadpopover.png", {80, 70}},
        {"pal_obj_ipad_kb.png", {80, 40}},
        {"pal_obj_shape.png", {80, 50}},
        {"pal_obj_arrow.png", {80, 30}},
        {"pal_obj_stickynote.png", {80, 50}},
        {"pal_obj_brackets.png", {80, 50}},
        {"pal_obj_scratch.png", {80, 50}},
        {"pal_obj_redx.png", {80, 30}},
        {"pal_obj_page_link.png", {80, 50}},
        {"all.png", {96, 35}},
        {"web_riridu.png", {96, 35}},
        {"dispenser_full.png", {109, 43}},
        {"popover_arrow_lefthead.png", {35, 35}},
        {"popover_pie.png", {35, 35}},
        {"popover_shapes_star.png", {35, 35}},
        {"blue_dot.png", {17, 19}},
        {"obj_paperclip.png", {20, 29}},
        {"obj_iphone.png", {360, 675}},
        {"obj_ipad.png", {1178, 922}},
        {"obj_ipad2.png", {922, 1178}},
        {"obj_iphone_landscape_kb.png", {480, 162}},
        {"obj_ipad_landscape_kb.png", {1024, 350}},
        {"wood_1024x768.png", {1024, 768}},
        {"wiremark_help_portrait.png", {768, 1024}},
    };
    auto manifest = manifestByName();
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        // Checked before the lookups below, because operator[] would quietly add an empty entry
        // for a missing name.
        ASSERT_TRUE(manifest.count(name));
        EXPECT_EQ(manifest[name].width, size.first);
        EXPECT_EQ(manifest[name].height, size.second);
    }
    // The guides are drawn unscaled and centred in lines as long as the zoomed canvas.
    EXPECT_GE(manifest["guide_horz.png"].width, 1338 * 1.5);
    // At least 968 * 1.5 = 1452 high, as the horizontal guide must be at least 1338 * 1.5 = 2007
    // wide. A missing guide reads as size 0 and fails.
    EXPECT_GE(manifest["guide_vert.png"].height, 968 * 1.5);
}

TEST(Artwork, ThemesAreWarmWoodAndCoolMetal) {
    for (const auto& [riridu, classic] : kThemePairs) {
        SCOPED_TRACE(riridu + " / " + classic);
        Pixels warm = load(riridu), cool = load(classic);
        ASSERT_TRUE(warm.ok() && cool.ok());
        // Both pictures of a pair must have the same size, so that switching the theme does not
        // shift the layout.
        EXPECT_EQ(warm.width, cool.width);
        EXPECT_EQ(warm.height, cool.height);
        Tone w = meanTone(warm), c = meanTone(cool);
        // Warmth is measured as mean red minus mean blue. Red 0.60 with blue 0.45 gives 0.15 and
        // passes.
        EXPECT_GT(w.r - w.b, 0.05) << "Riridu should be warm";
        // A pure grey gives 0 and a bluish tone a negative number; both stay under the limit.
        EXPECT_LT(c.r - c.b, 0.02) << "Classic should be cool or neutral";
    }
}

TEST(Artwork, BackdropsAndFilledPiecesAreOpaque) {
    const char* names[] = {"canvas.png",
                           "canvas_riridu.png",
                           "wood_768x1024.png",
                           "wood_1024x768.png",
                           "wood_drawer_960.png",
                           "wood_drawer_704_riridu.png",
                           "metal_drawer_960.png",
                           "metal_drawer_704_riridu.png",
                           "drawerpane.png",
                           "drawerpane_riridu.png",
                           "Wiremark_help_landscape.png",
                           "wiremark_help_portrait.png",
                           "whitebackground.png",
                           "greybackground.png",
                           "grey_ccc.png",
                           "horizontal.png",
                           "vertical.png",
                           "popup_field.png",
                           "editMenuItem_320x44.png",
                           "obj_map.png",
                           "obj_coverflow.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Pixels p = load(name);
        ASSERT_TRUE(p.ok());
        // Counts every pixel below full alpha instead of stopping at the first, so a failure shows
        // how large the gap is.
        int holes = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) holes += p.alpha(x, y) != 255;
        EXPECT_EQ(holes, 0);
    }
}

TEST(TextResources, SplashPageIsALocalHtmlPage) {
    std::string page = readFile(resourcesFolder() + "/splashScreen.html");
    ASSERT_FALSE(page.empty());
    // Searching backwards from position 0 can match only at the very start, so not even a blank
    // line may precede the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Shown from a file without a network: nothing may be fetched from elsewhere.
    EXPECT_EQ(page.find("http"), std::string::npos);
    // The closing bracket is left out so that a tag with attributes is found too.
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(TextResources, TutorialListNamesSettingsForItsElevenVideos) {
    std::string xml = readFile(resourcesFolder() + "/tutorials.plist");
    ASSERT_FALSE(xml.empty());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    ASSERT_NE(root, nullptr);
    // Frees the tree on every way out, including the early returns of the ASSERT macros. Nodes
    // fetched below belong to this tree and must not be freed one by one.
    std::unique_ptr<void, void (*)(plist_t)> hold(root, plist_free);
    // Turns a missing node or one that is not a string into an empty string, so the checks below
    // see both as empty text. The library hands out an allocated copy, which is freed here;
    // freeing null does nothing.
    auto text = [](plist_t node) {
        char* s = nullptr;
        if (node && plist_get_node_type(node) == PLIST_STRING) plist_get_string_val(node, &s);
        std::string out = s ? s : "";
        free(s);
        return out;
    };

    plist_t sections = plist_dict_get_item(root, "sections");
    ASSERT_EQ(plist_array_get_size(sections), 5u);
    EXPECT_EQ(text(plist_array_get_item(sections, 0)), "What's New");
    EXPECT_EQ(text(plist_array_get_item(sections, 4)), "Archived");

    plist_t tutorials = plist_dict_get_item(root, "tutorials");
    ASSERT_EQ(plist_array_get_size(tutorials), 11u);
    std::vector<int> perSection(5, 0);
    std::set<std::string> keys;
    for (uint32_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        plist_t t = plist_array_get_item(tutorials, i);
        // Lies outside the valid 0 to 4, so if no number is read the check below fails instead of
        // counting the video under section 0.
        uint64_t section = 99;
        plist_get_uint_val(plist_dict_get_item(t, "section"), &section);
        // Has to come before the count, where the value is used as an index into five elements.
        ASSERT_LT(section, 5u);
        ++perSection[section];
        EXPECT_FALSE(text(plist_dict_get_item(t, "title")).empty());
        std::string key = text(plist_dict_get_item(t, "videoSetting"));
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(key.find("://"), std::string::npos) << "an address, not a setting's name";
        // The second part of insert's result is false when the key was already in the set.
        EXPECT_TRUE(keys.insert(key).second) << "two videos share " << key;
    }
    // Counts by section index; they add up to the eleven videos: 2 + 1 + 2 + 1 + 5.
    EXPECT_EQ(perSection, (std::vector<int>{2, 1, 2, 1, 5}));
    // The titles at positions 0 and 6 pin down the order of the list, which the counts alone would
    // not notice.
    EXPECT_EQ(text(plist_dict_get_item(plist_array_get_item(tutorials, 0), "title")),
              "Wiremark 1.2: VGA Out, Color, Page Linking");
    EXPECT_EQ(text(plist_dict_get_item(plist_array_get_item(tutorials, 6), "title")),
              "Wiremark 1.0.9: Sharing Wiremark Projects, Project Cloning");
}
