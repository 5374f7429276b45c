// Keyed archives built byte by byte the way a hostile sender would, read by the unarchiver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/storage/ClassRegistry.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/PlistWriter.h"
#include "platform/storage/RawObject.h"
#include "tests/platform/storage/HostilePlists.h"

using Bytes = std::vector<std::uint8_t>;
using Ref = ui::PlistWriter::Ref;

namespace {

// A keyed archive whose root is a "Probe" object with one more key, whose value is what
// addValue writes; key is stored as given, bytes and all.
Bytes probeArchive(const std::string& key, const std::function<Ref(ui::PlistWriter&)>& addValue) {
    ui::PlistWriter w;
    const Ref value = addValue(w);
    const Ref classKeys[] = {w.addString("$classname"), w.addString("$classes")};
    const Ref chain[] = {w.addString("Probe"), w.addString("NSObject")};
    const Ref classValues[] = {w.addString("Probe"), w.addArray(chain)};
    const Ref classDict = w.addDictionary(classKeys, classValues);
    const Ref probeKeys[] = {w.addString("$class"), w.addString(key)};
    const Ref probeValues[] = {w.addUid(2), value};
    const Ref probe = w.addDictionary(probeKeys, probeValues);
    const Ref objects[] = {w.addString("$null"), probe, classDict};
    const Ref topKeys[] = {w.addString("root")};
    const Ref topValues[] = {w.addUid(1)};
    const Ref rootKeys[] = {w.addString("$archiver"), w.addString("$version"), w.addString("$top"),
                            w.addString("$objects")};
    const Ref rootValues[] = {w.addString("NSKeyedArchiver"), w.addInteger(100000),
                              w.addDictionary(topKeys, topValues), w.addArray(objects)};
    return w.finish(w.addDictionary(rootKeys, rootValues));
}

const ui::ClassRegistry& probeRegistry() {
    static const ui::ClassRegistry registry = [] {
        ui::ClassRegistry r;
        r.registerRawClass("Probe");
        return r;
    }();
    return registry;
}

std::shared_ptr<ui::RawObject> readProbe(const Bytes& bytes) {
    return ui::KeyedUnarchiver::unarchiveObject<ui::RawObject>(bytes, "root", probeRegistry());
}

// Leaves of the decoded value, counted without expanding anything further.
std::size_t leaves(const ui::ArchiveValue& value) {
    if (auto* array = std::get_if<ui::ArchiveValue::Array>(&value.value)) {
        std::size_t n = 0;
        for (const auto& item : *array) n += leaves(item);
        return n;
    }
    return 1;
}

}  // namespace

TEST(HostileArchive, SharedArraysThatDoubleEachLevelAreRefusedNotExpanded) {
    struct Case {
        int depth;
        bool read;
        const char* refusal;  // part of the reason given
    };
    // 27 levels stay within the reader's nesting limit, so only the value budget stops them;
    // 40 is also past the nesting limit, which the reader sees first.
    const Case cases[] = {{8, true, ""}, {10, true, ""}, {27, false, "expand"}, {40, false, "nest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        const Bytes bytes =
            probeArchive("chain", [&](ui::PlistWriter& w) { return doublingChain(w, c.depth); });
        EXPECT_LT(bytes.size(), 1000u);
        if (c.read) {
            auto probe = readProbe(bytes);
            ASSERT_TRUE(probe);
            const ui::ArchiveValue* chain = probe->valueForKey("chain");
            ASSERT_TRUE(chain);
            EXPECT_EQ(leaves(*chain), std::size_t{1} << c.depth);
        } else {
            try {
                readProbe(bytes);
                ADD_FAILURE() << "read";
            } catch (const ui::Exception& e) {
                EXPECT_NE(e.reason().find(c.refusal), std::string::npos) << e.reason();
            }
        }
    }
}

// One long text or data value stored once and referenced many times would be copied for each
// reference: a file of a megabyte could ask for gigabytes. A few references still read.
TEST(HostileArchive, OneLongValueReferencedManyTimesIsRefusedNotCopied) {
    struct Case {
        const char* what;
        bool data;
        int references;
        bool read;
    };
    const Case cases[] = {{"text twice", false, 2, true},
                          {"data twice", true, 2, true},
                          {"text a thousand times", false, 1000, false},
                          {"data a thousand times", true, 1000, false}};
    const std::string text(1 << 20, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = probeArchive("many", [&](ui::PlistWriter& w) {
            const Ref one =
                c.data ? w.addData(std::vector<std::uint8_t>(text.begin(), text.end())) : w.addString(text);
            const std::vector<Ref> items(static_cast<std::size_t>(c.references), one);
            return w.addArray(items);
        });
        EXPECT_LT(bytes.size(), std::size_t{(1 << 20) + 8192});
        if (c.read) {
            auto probe = readProbe(bytes);
            ASSERT_TRUE(probe);
            EXPECT_EQ(leaves(*probe->valueForKey("many")), static_cast<std::size_t>(c.references));
            continue;
        }
        try {
            readProbe(bytes);
            ADD_FAILURE() << "read";
        } catch (const ui::Exception& e) {
            EXPECT_NE(e.reason().find("texts and data expand"), std::string::npos) << e.reason();
        }
    }
}

TEST(HostileArchive, ManyReferencesToOneStoredValueStayWithinTheBudget) {
    // The writer stores equal numbers once, so 50,000 items share one; every reference costs
    // the file a byte or more, which the budget allows for.
    const Bytes bytes = probeArchive("many", [](ui::PlistWriter& w) {
        const std::vector<Ref> items(50000, w.addInteger(3));
        return w.addArray(items);
    });
    auto probe = readProbe(bytes);
    ASSERT_TRUE(probe);
    EXPECT_EQ(leaves(*probe->valueForKey("many")), 50000u);
}

TEST(HostileArchive, KeysOutsidePlainAsciiAreKeptOrRefusedCleanly) {
    struct Case {
        const char* name;
        std::string storedKey;
        const char* readKey;  // nullptr: the file is refused
    };
    const Case cases[] = {
        {"accented", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"four-byte sequence", "\xF0\x9F\x99\x82 key", "\xF0\x9F\x99\x82 key"},
        {"escaped dollar", "$$inner", "$inner"},
        {"escaped dollar before accents", "$$\xC3\xA9t\xC3\xA9", "$\xC3\xA9t\xC3\xA9"},
        {"lone continuation byte", "bad\x80key", nullptr},
        {"cut sequence", "bad\xE2\x82", nullptr},
        {"encoded surrogate", "\xED\xA0\x80", nullptr},
        {"overlong slash", "\xC0\xAF", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The writer repairs what it is given, so a bad key is patched into the file after.
        const std::string placeholder(c.storedKey.size(), 'Q');
        Bytes bytes = probeArchive(placeholder, [](ui::PlistWriter& w) { return w.addInteger(42); });
        const auto at = std::search(bytes.begin(), bytes.end(), placeholder.begin(), placeholder.end());
        ASSERT_NE(at, bytes.end());
        std::copy(c.storedKey.begin(), c.storedKey.end(), at);
        if (!c.readKey) {
            EXPECT_THROW(readProbe(bytes), ui::Exception);
            continue;
        }
        auto probe = readProbe(bytes);
        ASSERT_TRUE(probe);
        ASSERT_EQ(probe->values.size(), 1u);
        EXPECT_EQ(probe->values[0].first, c.readKey);
        const auto* number = std::get_if<std::int64_t>(&probe->values[0].second.value);
        ASSERT_TRUE(number);
        EXPECT_EQ(*number, 42);
    }
}
