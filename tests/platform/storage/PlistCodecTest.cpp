/*
 * Checks the binary property list codec by turning trees of Value into bytes and back. add() feeds
 * a tree to ui::PlistWriter and treeOf() rebuilds one from ui::PlistReader, while libplistNode()
 * and libplistTree() do the same for libplist, so codecs are compared by comparing trees.
 * TreeMaker grows the trees from a seed, and the first two tests send them through libplist and
 * through a Python script. Other tests lay out bytes by hand with rawPlist(), array() and chain()
 * to show which files the reader refuses and where its nesting limit lies. The rest check that
 * equal values share one object and that key lookups return the first match.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <variant>

#include "platform/base/Exception.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistNode.h"
#include "platform/storage/PlistReader.h"
#include "platform/storage/PlistWriter.h"
#include "tests/platform/storage/TempFolder.h"

// Our codec against two other implementations of the format: libplist and Python's plistlib
// each read what we write and write what we read, and the trees must come back equal.

using Bytes = std::vector<std::uint8_t>;

namespace {

// A type of its own keeps a uid apart from an integer in the variant: Uid 7 and integer 7 are
// different alternatives and never compare equal.
struct Uid {
    std::uint64_t value = 0;
    bool operator==(const Uid&) const = default;
};

// Reals compare as the format stores them: NaN equals NaN.
struct Real {
    double value = 0;
    bool operator==(const Real& other) const {
        // With == alone, a tree holding NaN would differ even from a copy of itself.
        return value == other.value || (std::isnan(value) && std::isnan(other.value));
    }
};

// Value and Entry contain each other, so both are declared before either is defined; a std::vector
// may be named with an element type that is still incomplete.
struct Value;
struct Entry;  // not a std::pair, as in ui::ArchiveValue: clang needs Value complete for a pair
using Array = std::vector<Value>;
using Dictionary = std::vector<Entry>;

struct Value {
    // Comparing variants compares the held alternative first, so true, integer 1 and real 1.0 all
    // differ. Array and Dictionary are vectors, so the order of items and pairs counts too, and a
    // dictionary can hold the same key twice.
    std::variant<bool, std::int64_t, Real, std::string, Bytes, Uid, Array, Dictionary> v;
    // Only declared here, because comparing the vectors of Entry needs Entry to be complete; the
    // definition follows that struct.
    bool operator==(const Value& other) const;
};

struct Entry {
    Entry(std::string key, Value value) : first(std::move(key)), second(std::move(value)) {}
    bool operator==(const Entry& other) const = default;
    // The loops that unpack an entry as [k, item] bind by declaration order, so first must stay
    // ahead of second.
    std::string first;
    Value second;
};

bool Value::operator==(const Value& other) const { return v == other.v; }

// ---- Our codec ----

ui::PlistWriter::Ref add(ui::PlistWriter& w, const Value& value) {
    // Handles one alternative per overload and calls add() again for nested values. A container
    // can only be added once the references of its children are known, so children enter the
    // writer before their parent.
    struct Visitor {
        ui::PlistWriter& w;
        ui::PlistWriter::Ref operator()(bool b) const { return w.addBool(b); }
        ui::PlistWriter::Ref operator()(std::int64_t i) const { return w.addInteger(i); }
        ui::PlistWriter::Ref operator()(Real d) const { return w.addReal(d.value); }
        ui::PlistWriter::Ref operator()(const std::string& s) const { return w.addString(s); }
        ui::PlistWriter::Ref operator()(const Bytes& b) const { return w.addData(b); }
        ui::PlistWriter::Ref operator()(Uid u) const { return w.addUid(u.value); }
        ui::PlistWriter::Ref operator()(const Array& a) const {
            std::vector<ui::PlistWriter::Ref> items;
            for (const auto& item : a) items.push_back(add(w, item));
            return w.addArray(items);
        }
        ui::PlistWriter::Ref operator()(const Dictionary& d) const {
            // The two lists run in parallel: keys[i] belongs to values[i]. Equal keys are passed
            // on as they are, which the lookup tests below rely on.
            std::vector<ui::PlistWriter::Ref> keys, values;
            for (const auto& [k, item] : d) {
                keys.push_back(w.addString(k));
                values.push_back(add(w, item));
            }
            return w.addDictionary(keys, values);
        }
    };
    return std::visit(Visitor{w}, value.v);
}

Bytes ourBytes(const Value& value) {
    ui::PlistWriter w;
    // The top object is added last and its reference handed to finish(), which needs it to know
    // where the tree starts.
    const auto top = add(w, value);
    return w.finish(top);
}

Value treeOf(const ui::PlistReader& r, ui::PlistReader::Ref object) {
    using Type = ui::PlistReader::Type;
    // The recursion has no depth check of its own. It ends because constructing a PlistReader
    // already refuses cycles and nesting beyond 32 containers, as the tests on malformed files
    // show.
    switch (r.type(object)) {
        case Type::Bool:
            return {r.boolean(object)};
        case Type::Integer:
            return {r.integer(object)};
        case Type::Real:
            return {Real{r.real(object)}};
        case Type::String:
            return {r.string(object)};
        case Type::Data: {
            auto d = r.data(object);
            return {Bytes(d.begin(), d.end())};
        }
        case Type::Uid:
            return {Uid{r.uid(object)}};
        case Type::Array: {
            Array a;
            for (std::size_t i = 0; i < r.count(object); ++i) a.push_back(treeOf(r, r.item(object, i)));
            return {a};
        }
        case Type::Dictionary: {
            // Pairs are taken by index in stored order and duplicates are kept, so the result can
            // be compared pair by pair with the tree that was written.
            Dictionary d;
            for (std::size_t i = 0; i < r.count(object); ++i)
                d.emplace_back(r.string(r.key(object, i)), treeOf(r, r.value(object, i)));
            return {d};
        }
        default:
            // ADD_FAILURE records the failure but does not leave the function, so some value still
            // has to be returned.
            ADD_FAILURE() << "unexpected type";
            return {false};
    }
}

Value ourTree(const Bytes& bytes) {
    // When the reader refuses the bytes, its ui::Exception passes through here to the calling
    // test.
    ui::PlistReader r(bytes);
    return treeOf(r, r.top());
}

// ---- libplist ----

plist_t libplistNode(const Value& value) {
    struct Visitor {
        plist_t operator()(bool b) const { return plist_new_bool(b); }
        // The cast keeps the bit pattern: -1 goes in as 18446744073709551615, and the opposite
        // cast in libplistTree() makes it -1 again.
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<std::uint64_t>(i)); }
        plist_t operator()(Real d) const { return plist_new_real(d.value); }
        // Only the characters before the first NUL reach libplist this way; the pieces TreeMaker
        // builds its text from contain none.
        plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
        plist_t operator()(const Bytes& b) const {
            return plist_new_data(reinterpret_cast<const char*>(b.data()), b.size());
        }
        plist_t operator()(Uid u) const { return plist_new_uid(u.value); }
        plist_t operator()(const Array& a) const {
            plist_t array = plist_new_array();
            // Appending hands the child node over to the array, as setting an item does for the
            // dictionary below, so only the root has to be freed by the caller.
            for (const auto& item : a) plist_array_append_item(array, libplistNode(item));
            return array;
        }
        plist_t operator()(const Dictionary& d) const {
            plist_t dict = plist_new_dict();
            // Setting a key that is already present replaces its item, so a tree sent this way
            // needs distinct keys to come back equal. TreeMaker sees to that with a number at the
            // end of each key.
            for (const auto& [k, item] : d) plist_dict_set_item(dict, k.c_str(), libplistNode(item));
            return dict;
        }
    };
    return std::visit(Visitor{}, value.v);
}

Value libplistTree(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return {b != 0};
        }
        case PLIST_UINT: {
            std::uint64_t i = 0;
            plist_get_uint_val(node, &i);
            return {static_cast<std::int64_t>(i)};
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return {Real{d}};
        }
        case PLIST_STRING: {
            std::uint64_t length = 0;
            // The pointer belongs to the node, so the text is copied, and by its length, so that a
            // NUL inside a string does not cut it short.
            const char* s = plist_get_string_ptr(node, &length);
            return {std::string(s, length)};
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            auto p = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            // A null pointer stands for empty data here and becomes an empty Bytes without any
            // pointer arithmetic.
            return {p ? Bytes(p, p + length) : Bytes()};
        }
        case PLIST_UID: {
            std::uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return {Uid{u}};
        }
        case PLIST_ARRAY: {
            Array a;
            for (plist_t item : ui::arrayItems(node)) a.push_back(libplistTree(item));
            return {a};
        }
        case PLIST_DICT: {
            Dictionary d;
            ui::forEachDictItem(
                node, [&](const std::string& k, plist_t item) { d.emplace_back(k, libplistTree(item)); });
            return {d};
        }
        default:
            ADD_FAILURE() << "unexpected libplist type";
            return {false};
    }
}

// None when libplist refuses the bytes.
std::optional<Value> libplistRead(const Bytes& bytes) {
    // Stays null when libplist cannot parse the bytes, and that is the test for refusal below.
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                   &root);
    if (!root) return std::nullopt;
    ui::PlistNode owner(root);
    // The returned Value holds copies of its own, so it stays valid after owner and the nodes are
    // gone.
    return libplistTree(root);
}

Bytes libplistBytes(const Value& value) {
    ui::PlistNode root(libplistNode(value));
    char* out = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &out, &length);
    // The buffer was allocated by libplist: it is copied first and then given back with libplist's
    // own function.
    Bytes bytes(out, out + length);
    plist_to_bin_free(out);
    return bytes;
}

// ---- Random trees ----

class TreeMaker {
  public:
    // One maker is meant for one tree, since the budget is spent as the tree grows and is not
    // refilled.
    explicit TreeMaker(unsigned seed) : random_(seed) {}

    Value tree() { return container(0); }

  private:
    // Gives 0 to n - 1, so n must be above zero. The standard fixes the numbers std::mt19937
    // yields for a seed, and a plain remainder keeps them independent of the library, which a
    // standard distribution would not.
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string text() {
        static const char* const pieces[] = {
            "a", "key",   "Überblick", "日本語",     "\xF0\x9F\x98\x80",
            " ", "$null", "x,y",       "NS.objects", "long text that is longer than fourteen"};
        std::string s;
        // Joins none to three pieces, so empty strings occur. The pieces mix plain ASCII with text
        // that needs UTF-16 in the file, including a character that takes a surrogate pair.
        for (int n = pick(4); n > 0; --n) s += pieces[pick(std::size(pieces))];
        return s;
    }

    Value scalar() {
        // The values sit on both sides of the limits of one, two and four bytes, and at both ends
        // of the signed 64-bit range, where a wrong width or sign would show.
        static const std::int64_t integers[] = {0,
                                                1,
                                                -1,
                                                255,
                                                256,
                                                65535,
                                                65536,
                                                4294967295,
                                                4294967296,
                                                std::numeric_limits<std::int64_t>::max(),
                                                std::numeric_limits<std::int64_t>::min(),
                                                -70000};
        static const double reals[] = {0.0, 0.25, -1.5, 1.0 / 3.0, 1e300, -2.5e-8, 120.5f};
        switch (pick(7)) {
            case 0:
                return {pick(2) == 0};
            case 1:
                return {integers[pick(std::size(integers))]};
            case 2:
                return {Real{reals[pick(std::size(reals))]}};
            case 3: {
                // One time in three the data is 300 bytes long, too long for a one-byte count;
                // otherwise it has 0 to 19 bytes, which includes empty data.
                Bytes b(static_cast<std::size_t>(pick(3) == 0 ? 300 : pick(20)));
                for (auto& byte : b) byte = static_cast<std::uint8_t>(random_());
                return {b};
            }
            case 4:
                // Half the uids lie in 0 to 299, fitting one byte or just needing two; the others,
                // 70000 to 70004, do not fit in two.
                return {Uid{static_cast<std::uint64_t>(pick(2) ? pick(300) : 70000 + pick(5))}};
            // Takes picks 5 and 6, so strings come up twice as often as any other kind.
            default:
                return {text()};
        }
    }

    Value container(int depth) {
        // Now and then a long one, for counts past the marker and references past one byte.
        const int size = pick(12) == 0 ? 260 + pick(100) : pick(18);
        if (pick(2) == 0) {
            Array a;
            for (int i = 0; i < size; ++i) a.push_back(child(depth));
            return {a};
        }
        Dictionary d;
        // No piece of text contains '#', so the index behind it makes the keys of one dictionary
        // distinct even when their texts are equal. The compiler chooses which argument is
        // evaluated first, so a seed may give another tree under another compiler.
        for (int i = 0; i < size; ++i) d.emplace_back(text() + "#" + std::to_string(i), child(depth));
        return {d};
    }

    // Containers stop when the tree has its fill, so that a few long ones do not multiply.
    Value child(int depth) {
        // The budget is counted down first, on each child, whatever the other conditions say. From
        // the 600th child on only scalars are made, though containers already begun are still
        // filled to their size. The root has depth 0 and the deepest container depth 4, so
        // generated trees stay far below the reader's limit of 32.
        if (--budget_ <= 0 || depth >= 4 || pick(5) != 0) return scalar();
        return container(depth + 1);
    }

    std::mt19937 random_;
    int budget_ = 600;
};

}  // namespace

TEST(PlistCodec, RandomTreesRoundTripThroughLibplistBothWays) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        const Value tree = TreeMaker(seed).tree();
        const Bytes ours = ourBytes(tree);
        auto readByLibplist = libplistRead(ours);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(readByLibplist) << "seed " << seed;
        EXPECT_TRUE(*readByLibplist == tree) << "libplist misread our bytes, seed " << seed;
        EXPECT_TRUE(ourTree(libplistBytes(tree)) == tree) << "we misread libplist's bytes, seed " << seed;
    }
}

TEST(PlistCodec, RandomTreesRoundTripThroughPlistlib) {
    // plistlib reads each of our files and writes it again; we read what it wrote. A misreading
    // on either side shows as a tree that differs from the one we started with.
    TempFolder dir;
    const int count = 40;
    std::vector<Value> trees;
    for (int i = 0; i < count; ++i) {
        // Seeds from 1000 on do not overlap the 1 to 150 of the test above, so these are different
        // trees.
        trees.push_back(TreeMaker(1000 + i).tree());
        ASSERT_TRUE(ui::Files::writeAtomically(dir / (std::to_string(i) + ".ours"), ourBytes(trees.back())));
    }
    const std::string script = dir / "rewrite.py";
    // sort_keys=False matters because Dictionary compares in order: sorted keys would make a
    // correct file look misread. The script prints done only after the last file is written.
    ASSERT_TRUE(ui::Files::writeAtomically(script, std::string(R"(
import sys, plistlib
for i in range(int(sys.argv[2])):
    with open(f'{sys.argv[1]}/{i}.ours', 'rb') as f:
        value = plistlib.load(f)
    with open(f'{sys.argv[1]}/{i}.python', 'wb') as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_BINARY, sort_keys=False)
print('done')
)")));
    // The script gets the folder and the number of files. 2>&1 sends Python's error text into the
    // same pipe, so a traceback appears in the failure message. The single quotes hold only while
    // the paths contain none themselves.
    const std::string command =
        "python3 '" + script + "' '" + dir.path + "' " + std::to_string(count) + " 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
    // Compares the whole output, so an exception in the script, a missing python3 or a mere
    // warning stops the test before the results are read.
    ASSERT_EQ(out, "done\n");
    for (int i = 0; i < count; ++i) {
        auto bytes = ui::Files::readFile(dir / (std::to_string(i) + ".python"));
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(ourTree(*bytes) == trees[static_cast<std::size_t>(i)]) << "tree " << i;
    }
}

TEST(PlistCodec, FixturesReadAsLibplistReadsThem) {
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WM_TEST_FIXTURES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".Wiremark" && ext != ".plist") continue;
        auto bytes = ui::Files::readFile(entry.path().string());
        ASSERT_TRUE(bytes);
        auto expected = libplistRead(*bytes);
        // Files that libplist does not take as binary property lists are passed over and not
        // counted.
        if (!expected) continue;
        const Value ours = ourTree(*bytes);
        EXPECT_TRUE(ours == *expected) << entry.path();
        // Written again by us, libplist reads the same tree.
        EXPECT_TRUE(libplistRead(ourBytes(ours)) == expected) << entry.path();
        ++compared;
    }
    // Without a minimum the test would also pass if the folder were empty or libplist refused
    // everything in it.
    EXPECT_GE(compared, 15);
}

TEST(PlistCodec, EqualValuesAreStoredOnce) {
    ui::PlistWriter w;
    // Both calls go to the same writer, so equal references mean that the second call found the
    // object the first one stored.
    EXPECT_EQ(w.addString("Button"), w.addString("Button"));
    EXPECT_EQ(w.addString("Größe"), w.addString("Größe"));
    EXPECT_EQ(w.addReal(0.75), w.addReal(0.75));
    EXPECT_EQ(w.addInteger(100000), w.addInteger(100000));
    EXPECT_EQ(w.addUid(7), w.addUid(7));
    EXPECT_EQ(w.addBool(true), w.addBool(true));
    // Equal bytes of different kinds stay apart.
    EXPECT_NE(w.addInteger(1), w.addReal(1.0));
    EXPECT_NE(w.addInteger(1), w.addBool(true));
    EXPECT_NE(w.addString("7"), w.addData(Bytes{'7'}));

    Array many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({i % 2 ? Value{std::string("same text")} : Value{Real{0.5}}});
    const Bytes bytes = ourBytes({many});
    // References of two bytes would take 6000 bytes for the 3000 items alone, so the bound fails
    // if the writer stores the repeated values separately.
    EXPECT_LT(bytes.size(), 3000u + 100);  // three objects, so one byte per reference
    EXPECT_TRUE(libplistRead(bytes) == Value{many});
}

namespace {

// A property list laid out from raw objects with one-byte references and two-byte offsets, for
// structures no writer would make.
Bytes rawPlist(const std::vector<Bytes>& objects, std::uint8_t top = 0) {
    Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    // A reference is an index into objects, and offsets[i] records where object i begins, counted
    // from the start of the file including its 8-byte header.
    std::vector<std::size_t> offsets;
    for (const auto& o : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), o.begin(), o.end());
    }
    const std::size_t table = out.size();
    for (std::size_t off : offsets) {
        out.push_back(static_cast<std::uint8_t>(off >> 8));
        out.push_back(static_cast<std::uint8_t>(off));
    }
    // The trailer's fields are big-endian: byte 6 is the size of an offset, byte 7 the size of a
    // reference, and three 8-byte numbers follow for the object count, the top object and the
    // start of the offset table. Only their low bytes are filled in, so this works for at most 255
    // objects and a table that starts below 65536.
    Bytes trailer(32, 0);
    trailer[6] = 2;
    trailer[7] = 1;
    trailer[15] = static_cast<std::uint8_t>(objects.size());
    trailer[23] = top;
    trailer[30] = static_cast<std::uint8_t>(table >> 8);
    trailer[31] = static_cast<std::uint8_t>(table);
    out.insert(out.end(), trailer.begin(), trailer.end());
    return out;
}

Bytes array(std::initializer_list<std::uint8_t> refs) {
    Bytes b(refs);
    // The low four bits of the marker hold the count, so array({1, 32}) becomes A2 01 20. The
    // value 15 would announce a separate count, so at most 14 references fit.
    b.insert(b.begin(), static_cast<std::uint8_t>(0xA0 | refs.size()));
    return b;
}

// A chain of n arrays, each holding the next, from object `first` on; the last holds `end`.
std::vector<Bytes> chain(std::uint8_t first, int n, std::uint8_t end) {
    std::vector<Bytes> objects;
    // The caller must place the result so that its first array really has index first. chain(1,
    // 31, 35) gives objects 1 to 31: object 1 holds 2, object 30 holds 31, and object 31 holds 35.
    for (int i = 0; i < n; ++i)
        objects.push_back(array({static_cast<std::uint8_t>(i + 1 < n ? first + i + 1 : end)}));
    return objects;
}

}  // namespace

TEST(PlistCodec, MalformedFilesAreRefusedWithAReason) {
    const Bytes string = {0x51, 'a'};
    Bytes good = rawPlist({array({1}), string});
    ASSERT_NO_THROW(ui::PlistReader{good});

    // top -> [X, Y]; X starts a chain 31 deep, Y reaches X again through two more arrays: the
    // second way in is deeper than the limit though X was first met at an allowed depth.
    std::vector<Bytes> shared = {array({1, 32})};
    // X is object 1. Directly below the top the path has 1 + 31 = 32 arrays, which is allowed;
    // through 32, 33 and 34 it has 1 + 3 + 31 = 35. A reader that remembered only the first depth
    // it met X at would accept the file.
    for (auto& o : chain(1, 31, 35)) shared.push_back(o);  // objects 1..31
    shared.push_back(array({33}));                         // 32: Y
    shared.push_back(array({34}));                         // 33
    shared.push_back(array({1}));                          // 34 -> X
    shared.push_back(string);                              // 35
    // Objects 0 to 32 are 33 nested arrays, one more than the limit, and object 33 is the string.
    std::vector<Bytes> deep = chain(0, 33, 33);
    deep.push_back(string);

    // good has 48 bytes: 8 of header, 4 of objects, 4 of offsets and 32 of trailer. The check
    // guards the slices below, which cut it by iterator arithmetic.
    ASSERT_GT(good.size(), 40u);
    const Bytes truncatedTrailer(good.begin(), good.end() - 5);
    Bytes badOffset = good;
    // This is byte 15, the low byte of the second offset. It turns offset 10 into 240, far beyond
    // the 48 bytes of the file.
    badOffset[badOffset.size() - 32 - 1] = 0xF0;  // the string's offset, past the objects

    // Each entry breaks one rule. For example, 5E announces 14 characters but one follows, 4F 12
    // 7F FF FF FF announces 2147483647 bytes of data with a single byte behind it, D1 01 01 uses
    // the integer in object 1 as a key, and 15 is an integer of 2 to the power 5, or 32, bytes.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"not a property list", Bytes(60, 'x')},
        {"too short", Bytes(good.begin(), good.begin() + 20)},
        {"truncated trailer", truncatedTrailer},
        {"offset out of range", badOffset},
        {"an array inside itself", rawPlist({array({0})})},
        {"two arrays inside each other", rawPlist({array({1}), array({0})})},
        {"nested too deeply", rawPlist(deep)},
        {"nested too deeply through a shared array", rawPlist(shared)},
        {"reference out of range", rawPlist({array({7}), string})},
        {"count past the end", rawPlist({{0x5E, 'a'}})},
        {"extended count past the end", rawPlist({{0x4F, 0x12, 0x7F, 0xFF, 0xFF, 0xFF, 0}})},
        {"lone high surrogate", rawPlist({{0x61, 0xD8, 0x00}})},
        {"lone low surrogate", rawPlist({{0x62, 0xDC, 0x00, 0x00, 0x41}})},
        {"invalid UTF-8", rawPlist({{0x52, 0xC3, 0x28}})},
        {"overlong UTF-8", rawPlist({{0x52, 0xC0, 0xAF}})},
        {"dictionary key that is no string", rawPlist({{0xD1, 1, 1}, {0x10, 5}})},
        {"unknown marker", rawPlist({{0x70}})},
        {"integer of 32 bytes", rawPlist({{0x15, 0}})},
    };
    for (const auto& c : cases) {
        try {
            // The constructor alone has to refuse the file; no object is read from it first. An
            // exception of another type is not caught here and fails the test.
            ui::PlistReader reader(c.bytes);
            ADD_FAILURE() << c.name << " was read";
        } catch (const ui::Exception& e) {
            EXPECT_EQ(e.name(), "BinaryPlistError") << c.name;
            EXPECT_FALSE(e.reason().empty()) << c.name;
        }
    }
    // The same shape one level shallower is read.
    std::vector<Bytes> allowed = chain(0, 32, 32);
    allowed.push_back(string);
    EXPECT_NO_THROW(ui::PlistReader{rawPlist(allowed)});
}

// Arrays that come after what they hold (as our writer stores them): n arrays, object k + 1
// holding object k, on a string; the top is the last.
Bytes risingChain(int n) {
    // Object 0 is the string and object n the outermost array, so n is also the nesting depth. It
    // must stay below 255 for the indexes and the object count to fit one byte.
    std::vector<Bytes> objects = {{0x51, 'a'}};
    for (int i = 0; i < n; ++i) objects.push_back(array({static_cast<std::uint8_t>(i)}));
    return rawPlist(objects, static_cast<std::uint8_t>(n));
}

TEST(PlistCodec, NestingIsMeasuredInWhateverOrderTheContainersCome) {
    // The reader measures nesting in one pass when every container comes after the containers it
    // holds, and walks from the top otherwise: both refuse and read the same files.
    auto refusal = [](const Bytes& bytes) -> std::string {
        // Turns the outcome into text, so that one comparison checks both that a file is refused
        // and why; a file that is accepted gives "read".
        try {
            ui::PlistReader reader(bytes);
        } catch (const ui::Exception& e) {
            return e.reason();
        }
        return "read";
    };
    EXPECT_NO_THROW(ui::PlistReader{risingChain(32)});
    EXPECT_EQ(refusal(risingChain(33)), "nested too deeply");

    // The top (last) holds X, which tops a chain of `below` arrays, directly and again through Y
    // and one more array.
    auto sharedChain = [](int below) {
        std::vector<Bytes> objects = {{0x51, 'a'}};                                                // 0
        for (int i = 0; i < below; ++i) objects.push_back(array({static_cast<std::uint8_t>(i)}));  // 1..below
        // X has the index below because the string takes index 0. The direct path from the top is
        // below + 1 arrays deep and the one through Y below + 3, so with 30 only the path through
        // Y, at 33, breaks the limit.
        const auto x = static_cast<std::uint8_t>(below);
        objects.push_back(array({x}));                                        // below + 1
        objects.push_back(array({static_cast<std::uint8_t>(below + 1)}));     // below + 2: Y
        objects.push_back(array({static_cast<std::uint8_t>(below + 2), x}));  // top
        return rawPlist(objects, static_cast<std::uint8_t>(below + 3));
    };
    EXPECT_NO_THROW(ui::PlistReader{sharedChain(29)});  // 29 + Y's two + the top = 32
    EXPECT_EQ(refusal(sharedChain(30)), "nested too deeply");

    // A deep chain the top does not reach is not measured, in either order.
    std::vector<Bytes> unreached = {{0x51, 'a'}};
    // Objects 1 to 40 nest deeper than the limit of 32, but the top, object 41, holds only the
    // string.
    for (int i = 0; i < 40; ++i) unreached.push_back(array({static_cast<std::uint8_t>(i)}));
    unreached.push_back(array({0}));
    EXPECT_NO_THROW(ui::PlistReader(rawPlist(unreached, 41)));
    std::vector<Bytes> unreachedFalling = {array({41})};
    for (auto& o : chain(1, 40, 41)) unreachedFalling.push_back(o);  // objects 1..40
    unreachedFalling.push_back({0x51, 'a'});                         // 41
    EXPECT_NO_THROW(ui::PlistReader(rawPlist(unreachedFalling, 0)));

    // One container after its holder sends the reader to the walk, which still finds a cycle
    // and the depth.
    EXPECT_EQ(refusal(rawPlist({{0x51, 'a'}, array({0, 2}), array({1})}, 2)), "container contains itself");
    std::vector<Bytes> mixed = {array({34})};  // the top holds the rising chain's last array
    // Fills objects 1 to 33, where object 1 holds the string at 35 and each later one holds its
    // predecessor. With object 34 and the top that makes 35 nested arrays. Only object 0 comes
    // before a container it holds, which is enough to rule out the single pass.
    for (int i = 0; i < 33; ++i) mixed.push_back(array({static_cast<std::uint8_t>(i == 0 ? 35 : i)}));
    mixed.push_back(array({33}));
    mixed.push_back({0x51, 'a'});  // 35
    EXPECT_EQ(refusal(rawPlist(mixed, 0)), "nested too deeply");
}

TEST(PlistCodec, KeysAreFoundHoweverTheyAreStored) {
    // Keys in UTF-16, equal keys (the first wins) and a lookup that misses.
    const Value tree{Dictionary{{"plain", Value{std::int64_t{1}}},
                                {"Größe", Value{std::int64_t{2}}},
                                {"plain", Value{std::int64_t{3}}},
                                {"\xF0\x9F\x98\x80", Value{std::int64_t{4}}}}};
    const Bytes bytes = ourBytes(tree);
    ui::PlistReader r(bytes);
    // Separates a key that is missing from one that is found, so the misses below can be checked
    // as values too.
    auto integerAt = [&](std::string_view key) -> std::optional<std::int64_t> {
        auto v = r.find(r.top(), key);
        if (!v) return std::nullopt;
        return r.integer(*v);
    };
    // Pairs 0 and 2 both have this key, with the values 1 and 3; the writer kept both, and the
    // lookup must return the earlier one.
    EXPECT_EQ(integerAt("plain"), 1);
    EXPECT_EQ(integerAt("Größe"), 2);
    EXPECT_EQ(integerAt("\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(integerAt("Grosse"), std::nullopt);
    EXPECT_EQ(integerAt(""), std::nullopt);
}

TEST(PlistCodec, LookupsThatFollowTheWrittenOrderStillFindTheFirstOfEqualKeys) {
    using Pairs = std::vector<std::pair<std::string, std::int64_t>>;
    struct Case {
        Pairs stored;
        std::vector<std::pair<std::string, std::optional<std::int64_t>>> lookups;
    };
    // In the first case, finding "b" at pair 1 leaves pair 2, which holds "a" with 3, next in
    // line, yet the answer must be 1 from pair 0. In the second, "x" is asked for after the last
    // pair was found and "y" twice running, so the search has to go back.
    const Case cases[] = {
        // The pair after the last one found holds "a" again: the first "a" still wins.
        {{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}}, {{"a", 1}, {"b", 2}, {"a", 1}, {"c", 4}}},
        // Distinct keys, read out of order, twice, and one that is not there.
        {{{"x", 1}, {"y", 2}, {"z", 3}}, {{"z", 3}, {"x", 1}, {"y", 2}, {"y", 2}, {"w", std::nullopt}}},
    };
    for (const Case& c : cases) {
        Dictionary pairs;
        for (const auto& [k, v] : c.stored) pairs.emplace_back(k, Value{v});
        const Bytes bytes = ourBytes(Value{pairs});
        ui::PlistReader r(bytes);
        // One next serves all lookups of a case and is set to 0 only here, so results must not
        // depend on the lookups that came before.
        std::uint32_t next = 0;
        for (const auto& [key, expected] : c.lookups) {
            auto v = r.find(r.top(), key, next);
            // Stops the test when only one side has a value, so that v is not dereferenced empty
            // below.
            ASSERT_EQ(v.has_value(), expected.has_value()) << key;
            if (expected) {
                EXPECT_EQ(r.integer(*v), *expected) << key;
            }
        }
    }
}
