/*
 * Tests the keyed archive writer and reader against each other, against Python's plistlib and
 * against broken input. Many tests build a small graph of nodes, turn it into bytes with one
 * helper, read it back with another and compare values and pointer identity. Single value types go
 * through a probe object that runs one lambda while encoding and another while decoding. Broken
 * archives come from parsing good bytes into a property list tree, changing nodes by their index
 * and writing the tree again, or from bytes laid out by hand. A refusal must arrive as
 * ui::Exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "platform/base/Exception.h"
#include "platform/storage/ArrayObject.h"
#include "platform/storage/BinaryPlist.h"
#include "platform/storage/DictionaryObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/NumberObject.h"
#include "platform/storage/RawObject.h"
#include "platform/storage/StringObject.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/platform/storage/TestNode.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

std::shared_ptr<TestNode> makeNode(const std::string& title) {
    auto n = std::make_shared<TestNode>();
    n->title = title;
    return n;
}

// Fixes the root key and the registry, which `unarchive` repeats. Exceptions from the writer pass
// through, and the tests of refused graphs count on that.
Bytes archive(const std::shared_ptr<const ui::Codable>& root) {
    return ui::KeyedArchiver::archivedData(root, "root", TestNode::registry());
}

// The counterpart of `archive`. The reader's exceptions are not caught here, so callers can expect
// them directly.
std::shared_ptr<TestNode> unarchive(const Bytes& bytes) {
    return ui::KeyedUnarchiver::unarchiveObject<TestNode>(bytes, "root", TestNode::registry());
}

// Runs a Python script on a file and gives back what it printed.
std::string runPython(const TempFolder& dir, const std::string& script, const std::string& argument) {
    // The exit status is not looked at. Standard error is merged into the output instead, so a
    // failed assertion in the script comes back as text and breaks the caller's comparison.
    const std::string scriptPath = dir / "check.py";
    EXPECT_TRUE(ui::Files::writeAtomically(scriptPath, script));
    const std::string command = "python3 '" + scriptPath + "' '" + argument + "' 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    // Returned as if it were output, so the caller's comparison fails and shows the reason.
    if (!p) return "popen failed";
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
    return out;
}

// A sample with every kind of key: the root links to its first child, which is also in its
// children, so that object is stored once and referenced twice.
std::shared_ptr<TestNode> sample() {
    auto root = makeNode("Root");
    // 1.5 and 0.25 are exact in binary, so Python prints them with the same digits and they can be
    // compared as text.
    root->width = 1.5f;
    root->ratio = 0.25;
    root->index = -7;
    root->on = true;
    root->tags = {"x", "y"};
    root->bytes = {0x00, 0x01, 0xff};
    auto a = makeNode("A");
    auto b = makeNode("B");
    root->children = {a, b};
    // This is the same pointer as the first child, not a copy; the tests of sharing depend on it.
    root->link = a;
    return root;
}

}  // namespace

TEST(KeyedArchive, WrittenHereIsReadByPlistlib) {
    TempFolder dir;
    const std::string path = dir / "sample.archive";
    ASSERT_TRUE(ui::KeyedArchiver::archiveRootObject(sample(), path, "root", TestNode::registry()));
    // `get` insists on a UID, so an object stored in place where a reference belongs stops the
    // script. Width, ratio, index and on are printed without it because they sit directly in the
    // node's dictionary. The last line compares the UID of the first child with that of the link
    // and counts the node dictionaries: root, A and B make 3.
    const std::string script = R"(
import sys, plistlib
d = plistlib.load(open(sys.argv[1], 'rb'))
objs = d['$objects']
def get(u):
    assert isinstance(u, plistlib.UID), u
    return objs[u.data]
def cls(o):
    c = get(o['$class'])
    return c['$classname'] + ' ' + ','.join(c['$classes'])
root = get(d['$top']['root'])
print('archiver', d['$archiver'], d['$version'], objs[0])
print('root', cls(root))
print('values', root['width'], root['ratio'], root['index'], root['on'], get(root['title']))
tags = get(root['tags'])
print('tags', cls(tags), [get(u) for u in tags['NS.objects']])
print('bytes', get(root['bytes']).hex())
kids = get(root['children'])
print('children', cls(kids), [get(get(u)['title']) for u in kids['NS.objects']])
nodes = [o for o in objs if isinstance(o, dict) and '$class' in o and get(o['$class'])['$classname'] == 'TestNode']
print('shared', kids['NS.objects'][0] == root['link'], len(nodes))
)";
    EXPECT_EQ(runPython(dir, script, path),
              "archiver NSKeyedArchiver 100000 $null\n"
              "root TestNode TestNode,NSObject\n"
              "values 1.5 0.25 -7 True Root\n"
              "tags NSMutableArray NSMutableArray,NSArray,NSObject ['x', 'y']\n"
              "bytes 0001ff\n"
              "children NSMutableArray NSMutableArray,NSArray,NSObject ['A', 'B']\n"
              "shared True 3\n");
}

TEST(KeyedArchive, WrittenByPlistlibIsReadHere) {
    // Made by tests/fixtures/make_python_keyed_archive.py.
    auto bytes = ui::Files::readFile(std::string(WM_TEST_FIXTURES_DIR) + "/python_keyed_archive.plist");
    // The fixture folder is a macro that the build must define. An empty result means the file
    // could not be read, so the test stops before using it.
    ASSERT_TRUE(bytes);
    auto root = unarchive(*bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->width, 2.5f);
    EXPECT_EQ(root->ratio, 0.25);
    EXPECT_EQ(root->index, -7);
    EXPECT_TRUE(root->on);
    EXPECT_EQ(root->title, "Grüße");  // the dictionary form of a mutable string
    EXPECT_EQ(root->tags, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(root->bytes, (Bytes{0x00, 0x01, 0xff}));
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->width, 3.0f);  // stored as an integer
    EXPECT_EQ(root->children[0]->title, "first");
    EXPECT_EQ(root->children[1]->title, "second");  // stored under the alternative class name
    EXPECT_EQ(root->children[1]->index, 2);
    // Compares pointers: two references to one stored object must give one object in memory.
    EXPECT_EQ(root->link, root->children[0]);

    // The same archive through the generic classes: the dictionary and its number object.
    ui::ClassRegistry registry;
    // The second child is stored under another class name, so this registry needs the alias as
    // well. A class name that the registry does not know makes the whole read fail.
    registry.registerClass("TestNode", {}, ui::RawObject::decode, {"OldTestNode"});
    auto raw = ui::KeyedUnarchiver::unarchiveObject<ui::RawObject>(*bytes, "root", registry);
    ASSERT_TRUE(raw);
    // `get_if` gives null when the key holds a plain value, so the next check can report that
    // instead of an exception.
    auto* extra = std::get_if<ui::ArchiveValue::Reference>(&raw->valueForKey("extra")->value);
    ASSERT_TRUE(extra);
    auto dict = std::dynamic_pointer_cast<ui::DictionaryObject>(extra->object);
    ASSERT_TRUE(dict);
    auto five = std::dynamic_pointer_cast<ui::NumberObject>(dict->objectForKey("k"));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->doubleValue(), 5.0);
}

namespace {

// Encodes whatever `write` writes under a probe object and hands the decoder to `check`.
struct Probe : ui::Codable {
    // Must be set before the probe is archived, as calling an empty function throws
    // std::bad_function_call. The probes made on reading leave it empty and are not archived
    // again.
    std::function<void(ui::Coder&)> write;
    std::string className() const override { return "Probe"; }
    void encodeWithCoder(ui::Coder& c) const override { write(c); }
};

// Runs `write` inside a real encode and `check` inside a real decode, so the lambdas meet a coder
// and a decoder in their normal state. The decode function holds `check` by reference, which works
// because the registry dies with this call. It returns the object only after `check` has run, so a
// non-null result also shows that the check took place. An ASSERT inside `check` leaves only that
// lambda.
void roundTrip(const std::function<void(ui::Coder&)>& write, const std::function<void(ui::Decoder&)>& check) {
    auto probe = std::make_shared<Probe>();
    probe->write = write;
    ui::ClassRegistry registry;
    registry.registerClass("TestNode", {}, TestNode::decode);
    registry.registerClass("Probe", {"Probe", "NSObject"}, [&](ui::Decoder& d) {
        check(d);
        return std::make_shared<Probe>();
    });
    auto bytes = ui::KeyedArchiver::archivedData(probe, "root", registry);
    ASSERT_TRUE(ui::KeyedUnarchiver::unarchiveObject(bytes, "root", registry));
}

// Compares the stored pattern rather than the value: unlike ==, it tells 0.0 from -0.0 and finds a
// NaN equal to an exact copy of itself.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(KeyedArchive, EveryValueTypeRoundTrips) {
    const float fmax = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        std::function<void(ui::Coder&)> write;
        std::function<void(ui::Decoder&)> check;
    };
    // Each row pairs a writer with the checks for what it wrote. The keys inside a row must match
    // by hand, since a mistyped key would simply read as missing.
    const Case cases[] = {
        {"float", [](ui::Coder& c) { c.encodeFloat(0.1f, "v"); },
         [](ui::Decoder& d) { EXPECT_TRUE(sameBits(d.decodeFloatForKey("v"), 0.1f)); }},
        {"float extremes",
         [&](ui::Coder& c) {
             c.encodeFloat(-fmax, "lo");
             // The smallest positive float, about 1.4e-45. It would come back as 0 if a step on
             // the way flushed such values.
             c.encodeFloat(std::numeric_limits<float>::denorm_min(), "tiny");
             c.encodeFloat(std::numeric_limits<float>::quiet_NaN(), "nan");
             c.encodeFloat(std::numeric_limits<float>::infinity(), "inf");
         },
         [&](ui::Decoder& d) {
             EXPECT_EQ(d.decodeFloatForKey("lo"), -fmax);
             EXPECT_EQ(d.decodeFloatForKey("tiny"), std::numeric_limits<float>::denorm_min());
             // A NaN is not equal to itself, so EXPECT_EQ cannot be used for this one.
             EXPECT_TRUE(std::isnan(d.decodeFloatForKey("nan")));
             EXPECT_EQ(d.decodeFloatForKey("inf"), std::numeric_limits<float>::infinity());
         }},
        {"double", [](ui::Coder& c) { c.encodeDouble(0.1, "v"); },
         [](ui::Decoder& d) { EXPECT_EQ(d.decodeDoubleForKey("v"), 0.1); }},
        {"double beyond float reads as infinity", [](ui::Coder& c) { c.encodeDouble(1e300, "v"); },
         [](ui::Decoder& d) { EXPECT_EQ(d.decodeFloatForKey("v"), std::numeric_limits<float>::infinity()); }},
        {"int32 extremes",
         [](ui::Coder& c) {
             c.encodeInt32(std::numeric_limits<std::int32_t>::min(), "lo");
             c.encodeInt32(std::numeric_limits<std::int32_t>::max(), "hi");
             // Shows that the sign survives: the same 32 bits taken as unsigned would read
             // 4294967295.
             c.encodeInt32(-1, "minus");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeInt32ForKey("lo"), std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(d.decodeInt32ForKey("hi"), std::numeric_limits<std::int32_t>::max());
             EXPECT_EQ(d.decodeInt32ForKey("minus"), -1);
         }},
        {"bools",
         [](ui::Coder& c) {
             c.encodeBool(true, "yes");
             c.encodeBool(false, "no");
         },
         [](ui::Decoder& d) {
             EXPECT_TRUE(d.decodeBoolForKey("yes"));
             EXPECT_FALSE(d.decodeBoolForKey("no"));
             // A stored false and a missing key both decode as false; only this call tells them
             // apart.
             EXPECT_TRUE(d.containsValueForKey("no"));
         }},
        {"integer read as float, real read as integer",
         [](ui::Coder& c) {
             c.encodeInt32(3, "i");
             c.encodeFloat(2.75f, "f");
             c.encodeFloat(-1e20f, "big");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeFloatForKey("i"), 3.0f);
             // Reals lose their fraction toward zero, so 2.75 gives 2 and not 3.
             EXPECT_EQ(d.decodeInt32ForKey("f"), 2);
             // -1e20 lies far below the int32 range and is clamped to the lowest value. A plain
             // C++ cast would be undefined behaviour here.
             EXPECT_EQ(d.decodeInt32ForKey("big"), std::numeric_limits<std::int32_t>::min());
         }},
        {"strings",
         [](ui::Coder& c) {
             // The text mixes characters of one, two, three and four UTF-8 bytes. Binary property
             // lists keep non-ASCII strings as UTF-16, where the last character needs a surrogate
             // pair.
             c.encodeString("Grüße ✓ 𝄞", "s");
             c.encodeString("", "empty");
             c.encodeString("Grüße ✓ 𝄞", "again");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeStringForKey("s"), "Grüße ✓ 𝄞");
             EXPECT_EQ(d.decodeStringForKey("empty"), "");
             EXPECT_EQ(d.decodeObjectForKey("s"), d.decodeObjectForKey("again"));  // stored once
         }},
        {"invalid UTF-8 is repaired, not written broken",
         [](ui::Coder& c) {
             // The literal is split because b is a hex digit: written in one piece, the escape
             // would be read as \xffb.
             c.encodeString(
                 "a\xff"
                 "b",
                 "s");
         },
         [](ui::Decoder& d) {
             // The bad byte becomes U+FFFD, which is EF BF BD in UTF-8, and the letters on both
             // sides stay.
             EXPECT_EQ(d.decodeStringForKey("s"),
                       "a\xEF\xBF\xBD"
                       "b");
         }},
        {"string array",
         [](ui::Coder& c) {
             c.encodeStringArray({"a", "", "ü"}, "v");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeStringArrayForKey("v"), (std::vector<std::string>{"a", "", "ü"}));
         }},
        {"data",
         [](ui::Coder& c) {
             // The zeros at the start and the end show that the length is stored and the data is
             // not cut at a zero byte.
             c.encodeData({0, 1, 255, 0}, "v");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeDataForKey("v"), (Bytes{0, 1, 255, 0}));
         }},
        {"array of objects",
         [](ui::Coder& c) {
             auto a = makeNode("a");
             a->width = 5;
             c.encodeArray(std::vector<std::shared_ptr<TestNode>>{a, makeNode("b")}, "v");
         },
         [](ui::Decoder& d) {
             auto nodes = d.decodeArrayForKey<TestNode>("v");
             ASSERT_TRUE(nodes);
             ASSERT_EQ(nodes->size(), 2u);
             EXPECT_EQ((*nodes)[0]->width, 5.0f);
             EXPECT_EQ((*nodes)[1]->title, "b");
             // Elements of another class are left out one by one, so the array is present but has
             // no entries. A missing key gives no array at all, as a later row checks.
             EXPECT_FALSE(d.decodeArrayForKey<ui::StringObject>("v")->size());
         }},
        {"null object", [](ui::Coder& c) { c.encodeObject(nullptr, "v"); },
         [](ui::Decoder& d) {
             // A null object still leaves its key behind. In the next row the key is absent, and
             // decodeObjectForKey returns null in both cases.
             EXPECT_TRUE(d.containsValueForKey("v"));
             EXPECT_EQ(d.decodeObjectForKey("v"), nullptr);
         }},
        {"missing keys read as 0, NO and none", [](ui::Coder&) {},
         [](ui::Decoder& d) {
             EXPECT_FALSE(d.containsValueForKey("v"));
             EXPECT_EQ(d.decodeFloatForKey("v"), 0.0f);
             EXPECT_EQ(d.decodeDoubleForKey("v"), 0.0);
             EXPECT_EQ(d.decodeInt32ForKey("v"), 0);
             EXPECT_FALSE(d.decodeBoolForKey("v"));
             EXPECT_EQ(d.decodeObjectForKey("v"), nullptr);
             // Missing is not the same as empty: the strings row stores "" and gets "" back, while
             // here there is no value.
             EXPECT_EQ(d.decodeStringForKey("v"), std::nullopt);
             EXPECT_EQ(d.decodeDataForKey("v"), std::nullopt);
             EXPECT_EQ(d.decodeStringArrayForKey("v"), std::nullopt);
             EXPECT_EQ(d.decodeArrayForKey<TestNode>("v"), std::nullopt);
         }},
        {"numbers of another stored kind read as missing",
         [](ui::Coder& c) {
             c.encodeString("12", "s");
             c.encodeBool(true, "b");
         },
         [](ui::Decoder& d) {
             // Text is not parsed as a number, so "12" gives 0 and not 12.
             EXPECT_EQ(d.decodeFloatForKey("s"), 0.0f);
             EXPECT_EQ(d.decodeInt32ForKey("s"), 0);
             EXPECT_FALSE(d.decodeBoolForKey("s"));
             // A stored true does not count as 1 when a number is asked for.
             EXPECT_EQ(d.decodeFloatForKey("b"), 0.0f);
         }},
        {"an object of another class reads as none",
         [](ui::Coder& c) {
             c.encodeString("text", "s");
             c.encodeObject(makeNode("n"), "n");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeObjectForKey<TestNode>("s"), nullptr);
             EXPECT_EQ(d.decodeStringForKey("n"), std::nullopt);
             // A single string is not taken for an array of one.
             EXPECT_EQ(d.decodeStringArrayForKey("s"), std::nullopt);
         }},
        {"keys that begin with $",
         [](ui::Coder& c) {
             // The archive's own entries, such as $class, share the dictionary with the object's
             // keys, so a key of this shape must not be confused with them.
             c.encodeInt32(5, "$weird");
             c.encodeInt32(6, "plain");
         },
         [](ui::Decoder& d) {
             EXPECT_EQ(d.decodeInt32ForKey("$weird"), 5);
             // Keys come back as they were given and in the order they were written. The class
             // entry is not listed among them.
             EXPECT_EQ(d.allKeys(), (std::vector<std::string>{"$weird", "plain"}));
             EXPECT_EQ(d.className(), "Probe");
             EXPECT_EQ(d.classChain(), (std::vector<std::string>{"Probe", "NSObject"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        roundTrip(c.write, c.check);
    }
}

namespace {

// Hostile archives are made by editing a good one as a property list.
struct Edit {
    // Borrowed: `edited` owns the tree and frees it, so an Edit must not be kept after the change
    // function returns. The nodes handed out by the members below belong to the same tree.
    plist_t root;
    plist_t objects() const { return plist_dict_get_item(root, "$objects"); }
    // A UID in an archive is an index into $objects, so looking up an object is plain array
    // access.
    plist_t object(std::uint32_t uid) const { return plist_array_get_item(objects(), uid); }
    std::uint32_t count() const { return plist_array_get_size(objects()); }
    std::uint32_t rootUid() const {
        std::uint64_t v = 0;
        plist_get_uid_val(plist_dict_get_item(plist_dict_get_item(root, "$top"), "root"), &v);
        return static_cast<std::uint32_t>(v);
    }
    // Searches the class dictionaries, not the objects that use them. It also asks plain strings
    // for a $classname and counts on libplist answering null for them. The result 0 means not
    // found; that index holds $null, so no class can sit there.
    std::uint32_t uidOfClass(const std::string& name) const {
        for (std::uint32_t i = 0; i < count(); ++i) {
            plist_t n = plist_dict_get_item(object(i), "$classname");
            if (n && plist_get_string_ptr(n, nullptr) == name) return i;
        }
        return 0;
    }
    // Works in two steps because a title is a reference: first find the string, then the object
    // whose title points at its index. If "A" sat at index 9, the result would be the object whose
    // title is UID 9. The type is tested first because plist_get_uid_val only suits UID nodes. As
    // above, 0 means not found.
    std::uint32_t uidWithTitle(const std::string& title) const {
        for (std::uint32_t i = 0; i < count(); ++i) {
            plist_t o = object(i);
            if (plist_get_node_type(o) == PLIST_STRING && plist_get_string_ptr(o, nullptr) == title) {
                for (std::uint32_t j = 0; j < count(); ++j) {
                    plist_t t = plist_dict_get_item(object(j), "title");
                    std::uint64_t v = 0;
                    if (t && plist_get_node_type(t) == PLIST_UID) plist_get_uid_val(t, &v);
                    if (t && v == i) return j;
                }
            }
        }
        return 0;
    }
    // The tree takes ownership of the node. Appending leaves earlier indices as they are, so UIDs
    // fetched before stay valid, and the new object's UID is the last index.
    std::uint32_t add(plist_t node) const {
        plist_array_append_item(objects(), node);
        return count() - 1;
    }
};

// Parses a fresh tree for each call, so `good` stays unchanged and the cases do not affect one
// another.
Bytes edited(const Bytes& good, const std::function<void(Edit&)>& change) {
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(good.data()), static_cast<std::uint32_t>(good.size()),
                   &root);
    // Takes over the tree before the change runs, so it is freed even if that throws.
    ui::PlistNode owner(root);
    Edit e{root};
    change(e);
    return ui::BinaryPlist::write(root);
}

// The new dictionary belongs to nobody until it is added to a tree, so callers pass it on to
// `add`. A class UID that does not exist is accepted here.
plist_t classedDict(std::uint32_t classUid) {
    plist_t d = plist_new_dict();
    plist_dict_set_item(d, "$class", plist_new_uid(classUid));
    return d;
}

std::uint32_t addString(Edit& e, const char* s) { return e.add(plist_new_string(s)); }

// A binary property list written byte by byte: object i is an array holding object i + 1, the
// last an empty array; with selfLoop the only object holds itself.
Bytes nestedArrays(std::uint32_t depth, bool selfLoop) {
    Bytes b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint32_t> offsets;
    // With selfLoop the depth is ignored. Otherwise it must be at least 1, because the trailer
    // names object 0 as the root.
    const std::uint32_t n = selfLoop ? 1 : depth;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The table needs the start of each object. For a depth of 3 the objects start at 8, 13
        // and 18 and the table at 19, as a filled array takes 1 + 4 bytes and the empty one takes
        // 1.
        offsets.push_back(static_cast<std::uint32_t>(b.size()));
        const bool last = !selfLoop && i + 1 == n;
        // The high half of the marker byte means array and the low half is the count: A0 is empty,
        // A1 holds one reference.
        b.push_back(last ? 0xA0 : 0xA1);
        if (!last) {
            const std::uint32_t ref = selfLoop ? 0 : i + 1;
            // Four bytes, highest first, to agree with the reference size in the trailer. Two
            // bytes would stop at 65535, too few for 100000 objects.
            for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(ref >> s));
        }
    }
    const auto table = static_cast<std::uint64_t>(b.size());
    for (auto o : offsets)
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(o >> s));
    // The trailer is 32 bytes: six zeros, the two sizes, then three 64-bit numbers for the object
    // count, the index of the root and the position of the offset table.
    for (int i = 0; i < 6; ++i) b.push_back(0);
    b.push_back(4);  // offset size
    b.push_back(4);  // reference size
    auto put64 = [&](std::uint64_t v) {
        for (int s = 56; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
    };
    put64(n);
    put64(0);
    put64(table);
    return b;
}

}  // namespace

TEST(KeyedArchive, BadArchivesAreRefused) {
    const Bytes good = archive(sample());
    // The unedited archive has to be readable, or the refusals below would say nothing about the
    // edits.
    ASSERT_TRUE(unarchive(good));
    // Gives the index of the class entry, not of a node, so an edit through it affects every
    // object of that class.
    auto node = [](Edit& e) { return e.uidOfClass("TestNode"); };
    ui::PlistNode plain(plist_new_dict());
    plist_dict_set_item(plain.get(), "a", plist_new_uint(1));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes truncatedHalf(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // The trailer is found by counting back from the end of the file, so one byte less shifts all
    // its fields.
    Bytes truncatedTrailer(good.begin(), good.end() - 1);
    Bytes garbage(300);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (auto& g : garbage) g = static_cast<std::uint8_t>(rng());
    Bytes garbageWithMagic = garbage;
    // Copies eight characters without the closing zero, so the garbage gets past a check of the
    // signature and reaches the parsing behind it.
    std::memcpy(garbageWithMagic.data(), "bplist00", 8);
    const std::string xml = "<?xml version=\"1.0\"?><plist><dict/></plist>";

    const Case cases[] = {
        {"empty", {}},
        {"truncated in the middle", truncatedHalf},
        {"truncated trailer", truncatedTrailer},
        {"garbage", garbage},
        {"garbage after the magic", garbageWithMagic},
        {"not binary", Bytes(xml.begin(), xml.end())},
        {"a property list that is no archive", ui::BinaryPlist::write(plain.get())},
        {"container holding itself", nestedArrays(1, true)},
        {"containers nested 100000 deep", nestedArrays(100000, false)},
        {"wrong archiver",
         edited(good,
                [](Edit& e) { plist_dict_set_item(e.root, "$archiver", plist_new_string("NSArchiver")); })},
        {"wrong version",
         edited(good, [](Edit& e) { plist_dict_set_item(e.root, "$version", plist_new_uint(7)); })},
        {"objects not a list",
         edited(good, [](Edit& e) { plist_dict_set_item(e.root, "$objects", plist_new_string("x")); })},
        {"no $null first",
         edited(good, [](Edit& e) { plist_array_set_item(e.objects(), plist_new_string("x"), 0); })},
        {"no top", edited(good, [](Edit& e) { plist_dict_remove_item(e.root, "$top"); })},
        {"root not a reference", edited(good,
                                        [](Edit& e) {
                                            // An integer and a UID are different node types, so
                                            // the number 1 is not a reference to object 1.
                                            plist_dict_set_item(plist_dict_get_item(e.root, "$top"), "root",
                                                                plist_new_uint(1));
                                        })},
        {"unknown class", edited(good,
                                 [&](Edit& e) {
                                     // Renames the entry in place; the nodes still point at it and
                                     // now claim a class that is not registered.
                                     plist_dict_set_item(e.object(node(e)), "$classname",
                                                         plist_new_string("Intruder"));
                                 })},
        {"object holds itself", edited(good,
                                       [](Edit& e) {
                                           plist_dict_set_item(e.object(e.rootUid()), "link",
                                                               plist_new_uid(e.rootUid()));
                                       })},
        {"child holds its parent", edited(good,
                                          [](Edit& e) {
                                              // Closes a loop over two objects: the root holds A
                                              // through its children and link, and A holds the
                                              // root.
                                              plist_dict_set_item(e.object(e.uidWithTitle("A")), "link",
                                                                  plist_new_uid(e.rootUid()));
                                          })},
        {"array holds its owner", edited(good,
                                         [](Edit& e) {
                                             // This loop passes through a list: the root's
                                             // children hold B, B's children are the new list, and
                                             // the list holds the root. Only B gets the new list;
                                             // the root keeps its own.
                                             plist_t arr = plist_new_array();
                                             plist_array_append_item(arr, plist_new_uid(e.rootUid()));
                                             plist_t list = classedDict(e.uidOfClass("NSMutableArray"));
                                             plist_dict_set_item(list, "NS.objects", arr);
                                             plist_dict_set_item(e.object(e.uidWithTitle("B")), "children",
                                                                 plist_new_uid(e.add(list)));
                                         })},
        {"objects nested 200 deep", edited(good,
                                           [&](Edit& e) {
                                               // Zero stands for no object yet, which is free for
                                               // that use because index 0 is $null.
                                               std::uint32_t next = 0;
                                               for (int i = 0; i < 200; ++i) {
                                                   plist_t d = classedDict(node(e));
                                                   if (next)
                                                       plist_dict_set_item(d, "link", plist_new_uid(next));
                                                   // The chain grows from the inside out: the first
                                                   // object has no link and each later one links to the
                                                   // one before. The last UID added is the outer end,
                                                   // and that is what the root gets. There is no loop,
                                                   // so depth alone must cause the refusal, which needs
                                                   // the reader's limit to stay below this depth.
                                                   next = e.add(d);
                                               }
                                               plist_dict_set_item(e.object(e.rootUid()), "link",
                                                                   plist_new_uid(next));
                                           })},
        {"object reference out of range",
         edited(good,
                [](Edit& e) { plist_dict_set_item(e.object(e.rootUid()), "link", plist_new_uid(100000)); })},
        {"class reference out of range", edited(good,
                                                [](Edit& e) {
                                                    // The index is far past the end of $objects, so the
                                                    // class lookup itself has to check the range.
                                                    plist_dict_set_item(e.object(e.rootUid()), "$class",
                                                                        plist_new_uid(100000));
                                                })},
        {"class is not a reference",
         edited(good,
                [](Edit& e) { plist_dict_set_item(e.object(e.rootUid()), "$class", plist_new_uint(1)); })},
        {"class is a string", edited(good,
                                     [](Edit& e) {
                                         // The reference is valid this time, but it leads to a
                                         // string where a class dictionary is expected.
                                         plist_dict_set_item(e.object(e.rootUid()), "$class",
                                                             plist_new_uid(addString(e, "TestNode")));
                                     })},
        {"object without class",
         edited(good, [](Edit& e) { plist_dict_remove_item(e.object(e.rootUid()), "$class"); })},
        {"class without name",
         edited(good, [&](Edit& e) { plist_dict_remove_item(e.object(node(e)), "$classname"); })},
        {"class chain not a list", edited(good,
                                          [&](Edit& e) {
                                              // The name stays correct and only the chain changes
                                              // its type, so the reader has to check both entries.
                                              plist_dict_set_item(e.object(node(e)), "$classes",
                                                                  plist_new_string("TestNode"));
                                          })},
        {"number where an object is expected",
         edited(good,
                [](Edit& e) { plist_dict_set_item(e.object(e.rootUid()), "title", plist_new_uint(5)); })},
        {"list entry where an object is expected",
         edited(good,
                [](Edit& e) { plist_array_set_item(e.objects(), plist_new_array(), e.uidWithTitle("A")); })},
        {"array of numbers, not references",
         edited(good,
                [](Edit& e) {
                    // Borrows the existing class entry, so the list is well formed apart from its
                    // contents: a plain 5 in place of a UID.
                    plist_t list = classedDict(e.uidOfClass("NSMutableArray"));
                    plist_t arr = plist_new_array();
                    plist_array_append_item(arr, plist_new_uint(5));
                    plist_dict_set_item(list, "NS.objects", arr);
                    plist_dict_set_item(e.object(e.rootUid()), "children", plist_new_uid(e.add(list)));
                })},
        {"array holding the null object",
         edited(good,
                [](Edit& e) {
                    plist_t list = classedDict(e.uidOfClass("NSMutableArray"));
                    plist_t arr = plist_new_array();
                    // UID 0 is $null. A key may hold it, as the null object case shows, but an
                    // array element may not.
                    plist_array_append_item(arr, plist_new_uid(0));
                    plist_dict_set_item(list, "NS.objects", arr);
                    plist_dict_set_item(e.object(e.rootUid()), "children", plist_new_uid(e.add(list)));
                })},
        {"mutable string without text",
         edited(good,
                [](Edit& e) {
                    // Brings its own class entry, because the sample keeps its titles as plain
                    // strings.
                    plist_t cls = plist_new_dict();
                    plist_dict_set_item(cls, "$classname", plist_new_string("NSMutableString"));
                    plist_t s = classedDict(e.add(cls));
                    plist_dict_set_item(s, "NS.string", plist_new_uint(5));
                    plist_dict_set_item(e.object(e.rootUid()), "title", plist_new_uid(e.add(s)));
                })},
        {"dictionary with more keys than objects",
         edited(good,
                [](Edit& e) {
                    plist_t cls = plist_new_dict();
                    plist_dict_set_item(cls, "$classname", plist_new_string("NSDictionary"));
                    plist_t d = classedDict(e.add(cls));
                    plist_t keys = plist_new_array();
                    // One key against no objects: pairing them by index would run past the end of
                    // the shorter list.
                    plist_array_append_item(keys, plist_new_uid(addString(e, "k")));
                    plist_dict_set_item(d, "NS.keys", keys);
                    plist_dict_set_item(d, "NS.objects", plist_new_array());
                    plist_dict_set_item(e.object(e.rootUid()), "link", plist_new_uid(e.add(d)));
                })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The type matters: an exception of another kind fails the case just as a successful read
        // does.
        EXPECT_THROW(unarchive(c.bytes), ui::Exception);
    }
}

TEST(KeyedArchive, SharedObjectsStayShared) {
    auto root = sample();
    root->children.push_back(root->children[0]);  // A twice in the list and once as the link
    const Bytes bytes = archive(root);

    int nodes = 0;
    // Used only to look inside; the bytes it returns are dropped. Objects are counted by comparing
    // the class UID of each entry with that of TestNode.
    edited(bytes, [&](Edit& e) {
        const std::uint32_t cls = e.uidOfClass("TestNode");
        for (std::uint32_t i = 0; i < e.count(); ++i) {
            plist_t c = plist_dict_get_item(e.object(i), "$class");
            std::uint64_t v = 0;
            // Without a UID, v stays 0, which cannot match the index of a real class.
            if (c && plist_get_node_type(c) == PLIST_UID) plist_get_uid_val(c, &v);
            if (c && v == cls) ++nodes;
        }
    });
    EXPECT_EQ(nodes, 3);  // root, A, B

    auto back = unarchive(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->children.size(), 3u);
    EXPECT_EQ(back->children[0], back->children[2]);
    EXPECT_EQ(back->children[0], back->link);
    EXPECT_NE(back->children[0], back->children[1]);
    // Changes the object through one pointer and reads it through another, which works only if
    // both lead to the same node.
    back->link->width = 9;
    EXPECT_EQ(back->children[2]->width, 9.0f);
}

TEST(KeyedArchive, GraphsTheReaderWouldRefuseAreNotWritten) {
    auto self = makeNode("self");
    self->link = self;
    EXPECT_THROW(archive(self), ui::Exception);
    self->link = nullptr;  // let it go

    auto deep = makeNode("0");
    // Adds kMaxDepth + 4 nodes to the first, so the chain is five longer than the limit.
    for (int i = 1; i < ui::KeyedArchiver::kMaxDepth + 5; ++i) {
        auto up = makeNode(std::to_string(i));
        up->link = deep;
        deep = up;
    }
    EXPECT_THROW(archive(deep), ui::Exception);

    auto withNull = makeNode("n");
    // Mirrors the reader's refusal of $null inside an array: the writer stops before it makes such
    // a file.
    withNull->children = {nullptr};
    EXPECT_THROW(archive(withNull), ui::Exception);
}

TEST(KeyedArchive, NestingUpToTheLimitIsRead) {
    auto deep = makeNode("0");
    // Starting at 1 adds kMaxDepth - 1 nodes to the first, so the chain is exactly as long as the
    // limit. The writer must accept that length too, or the archive could not be made.
    for (int i = 1; i < ui::KeyedUnarchiver::kMaxDepth; ++i) {
        auto up = makeNode(std::to_string(i));
        up->link = deep;
        deep = up;
    }
    auto back = unarchive(archive(deep));
    ASSERT_TRUE(back);
    // Starts at 1 for the root, since the loop counts links and a chain of n nodes has n - 1 of
    // them.
    int depth = 1;
    for (auto n = back; n->link; n = n->link) ++depth;
    EXPECT_EQ(depth, ui::KeyedUnarchiver::kMaxDepth);
}

namespace {

// Stands for an element class that a reader does not build yet.
struct Future : TestNode {
    std::string className() const override { return "FutureNode"; }
    // The writer stores this chain as given. BaseNode is not registered anywhere in the test, so
    // the name can survive only by being carried along.
    std::vector<std::string> classChain() const override { return {"FutureNode", "BaseNode", "NSObject"}; }
    void encodeWithCoder(ui::Coder& c) const override {
        // The inherited keys come first, and the test checks this order after the raw read.
        TestNode::encodeWithCoder(c);
        // A list given as a plain value rather than as an object, so the raw read also has to keep
        // nested values that are not references.
        ui::ArchiveValue::Array list{ui::ArchiveValue{std::int64_t{1}}, ui::ArchiveValue{std::string("two")}};
        c.encodeValue(ui::ArchiveValue{list}, "inline");
        c.encodeInt32(3, "$escaped");
    }
};

}  // namespace

TEST(KeyedArchive, RawClassKeepsNameAndKeysThroughARoundTrip) {
    auto future = std::make_shared<Future>();
    auto original = sample();
    future->width = 7.5f;
    future->index = 4;
    future->on = true;
    future->title = "kept";
    future->tags = {"p", "q"};
    future->bytes = {9, 8};
    future->children = original->children;
    future->link = original->children[0];
    // Writing succeeds although this registry does not know FutureNode, as the object supplies its
    // own name and chain. Reading with the same registry is refused, as the end of the test
    // checks.
    const Bytes first = archive(future);

    ui::ClassRegistry raw;
    raw.registerClass("TestNode", {"TestNode", "NSObject"}, TestNode::decode);
    // Only the outer class is kept raw; its children are still built as TestNode objects by the
    // line above.
    raw.registerRawClass("FutureNode");
    auto kept = ui::KeyedUnarchiver::unarchiveObject<ui::RawObject>(first, "root", raw);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->className(), "FutureNode");
    EXPECT_EQ(kept->classChain(), (std::vector<std::string>{"FutureNode", "BaseNode", "NSObject"}));
    std::vector<std::string> keys;
    for (const auto& [k, v] : kept->values) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"width", "ratio", "index", "on", "title", "tags", "bytes",
                                              "children", "link", "inline", "$escaped"}));
    // The float comes back as a double. 7.5 is exact in both types, so equality holds.
    EXPECT_EQ(*kept->valueForKey("width"), ui::ArchiveValue{7.5});
    EXPECT_EQ(*kept->valueForKey("on"), ui::ArchiveValue{true});
    auto children = std::get<ui::ArchiveValue::Reference>(kept->valueForKey("children")->value).object;
    auto link = std::get<ui::ArchiveValue::Reference>(kept->valueForKey("link")->value).object;
    // The raw object keeps references, not copies: the first child and the link are still one
    // object.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ArrayObject>(children)->objects.at(0), link);

    // Written back and read by a reader that knows the class, everything is there.
    const Bytes second = ui::KeyedArchiver::archivedData(kept, "root", raw);
    ui::ClassRegistry full;
    // The alias makes the stored FutureNode name build a TestNode, so nothing has to be renamed in
    // the bytes.
    full.registerClass("TestNode", {"TestNode", "NSObject"}, TestNode::decode, {"FutureNode"});
    auto back = ui::KeyedUnarchiver::unarchiveObject<TestNode>(second, "root", full);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7.5f);
    EXPECT_EQ(back->index, 4);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->title, "kept");
    EXPECT_EQ(back->tags, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(back->bytes, (Bytes{9, 8}));
    ASSERT_EQ(back->children.size(), 2u);
    EXPECT_EQ(back->children[1]->title, "B");
    EXPECT_EQ(back->link, back->children[0]);

    // And kept raw once more, the keys and plain values are the same as the first time.
    auto keptAgain = ui::KeyedUnarchiver::unarchiveObject<ui::RawObject>(second, "root", raw);
    ASSERT_TRUE(keptAgain);
    EXPECT_EQ(keptAgain->classChain(), kept->classChain());
    ASSERT_EQ(keptAgain->values.size(), kept->values.size());
    for (std::size_t i = 0; i < kept->values.size(); ++i) {
        const auto& [key, value] = kept->values[i];
        EXPECT_EQ(keptAgain->values[i].first, key);
        // References lead to objects built by their own read, so they differ between the two; only
        // plain values are compared.
        if (!std::holds_alternative<ui::ArchiveValue::Reference>(value.value)) {
            EXPECT_EQ(keptAgain->values[i].second, value) << key;
        }
    }

    // A class nobody registered, raw or not, is still refused.
    EXPECT_THROW(ui::KeyedUnarchiver::unarchiveObject(first, "root", TestNode::registry()), ui::Exception);
}

TEST(KeyedArchive, DamagedArchivesNeverCrash) {
    // Every damage must end in an object or in ui::Exception; the sanitizer build checks the rest.
    const Bytes good = archive(sample());
    std::mt19937 rng(12345);
    int refused = 0;
    auto attempt = [&](const Bytes& bytes) {
        // Only ui::Exception is caught. Anything else leaves the lambda and fails the test.
        try {
            unarchive(bytes);
        } catch (const ui::Exception&) {
            ++refused;
        }
    };
    // Tries each length from 0 to one byte short of the whole, which makes good.size() attempts.
    for (std::size_t n = 0; n < good.size(); ++n)
        attempt(Bytes(good.begin(), good.begin() + static_cast<long>(n)));
    for (int i = 0; i < 3000; ++i) {
        Bytes b = good;
        // Gives one to four changes. Two may hit the same byte, or write the value already there,
        // so a copy can stay readable.
        const int flips = 1 + static_cast<int>(rng() % 4);
        // Since C++17 the right side of an assignment is evaluated first, so the first number
        // drawn is the new value and the second picks its place. With the fixed seed the sequence
        // repeats exactly.
        for (int f = 0; f < flips; ++f) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        attempt(b);
    }
    // The altered copies may be read or refused, so the bound asks only for as many refusals as
    // there were shortened copies.
    EXPECT_GE(refused, static_cast<int>(good.size()));
}

TEST(KeyedArchive, FilesRoundTripAndAMissingFileGivesNone) {
    TempFolder dir;
    ASSERT_TRUE(ui::KeyedArchiver::archiveRootObject(sample(), dir / "a.archive", "WiremarkPrjData",
                                                     TestNode::registry()));
    // The file reader returns the base type, so the cast also checks that a TestNode was built.
    auto back = std::dynamic_pointer_cast<TestNode>(ui::KeyedUnarchiver::unarchiveObjectWithFile(
        dir / "a.archive", "WiremarkPrjData", TestNode::registry()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "Root");
    // An absent key and an absent file both give null, while bytes that are no valid archive
    // throw. Callers have to handle both outcomes.
    EXPECT_EQ(
        ui::KeyedUnarchiver::unarchiveObjectWithFile(dir / "a.archive", "otherKey", TestNode::registry()),
        nullptr);
    EXPECT_EQ(
        ui::KeyedUnarchiver::unarchiveObjectWithFile(dir / "none.archive", "root", TestNode::registry()),
        nullptr);
}

namespace {

// Keys given from one string whose characters change in place: the same place, other keys.
struct ReusedKeyBuffer : ui::Codable {
    // Both start at 0, so the expected 3 and 2 can only come from the archive.
    std::int32_t alpha = 0, blpha = 0;
    bool hasClpha = false;
    std::vector<std::string> keys;

    std::string className() const override { return "ReusedKeyBuffer"; }
    void encodeWithCoder(ui::Coder& c) const override {
        std::string key = "alpha";
        c.encodeInt32(1, key);
        // The string keeps its address and length and only a letter changes. A coder that
        // recognised keys by address would take blpha for alpha.
        key[0] = 'b';
        c.encodeInt32(2, key);
        key[0] = 'a';
        c.encodeInt32(3, key);  // given again: its first place, the last value
    }
    static std::shared_ptr<ui::Codable> decode(ui::Decoder& d) {
        auto r = std::make_shared<ReusedKeyBuffer>();
        // Reads in another order than the keys were written, so a guess at the next key in line
        // does not help.
        std::string key = "blpha";
        r->blpha = d.decodeInt32ForKey(key);
        key[0] = 'a';
        r->alpha = d.decodeInt32ForKey(key);
        // The same buffer now spells a key that was not written. A lookup that remembered the
        // address would find alpha here and answer true.
        key[0] = 'c';
        r->hasClpha = d.containsValueForKey(key);
        r->keys = d.allKeys();
        return r;
    }
};

}  // namespace

TEST(KeyedArchive, KeysGivenFromOneReusedStringStayApart) {
    ui::ClassRegistry registry;
    registry.registerClass("ReusedKeyBuffer", {"ReusedKeyBuffer", "NSObject"}, ReusedKeyBuffer::decode);
    const Bytes bytes =
        ui::KeyedArchiver::archivedData(std::make_shared<ReusedKeyBuffer>(), "root", registry);
    auto back = ui::KeyedUnarchiver::unarchiveObject<ReusedKeyBuffer>(bytes, "root", registry);
    ASSERT_TRUE(back);
    // Alpha was written twice but is listed once, in its first place, and its value is the later 3
    // rather than 1.
    EXPECT_EQ(back->keys, (std::vector<std::string>{"alpha", "blpha"}));
    EXPECT_EQ(back->alpha, 3);
    EXPECT_EQ(back->blpha, 2);
    EXPECT_FALSE(back->hasClpha);
}
