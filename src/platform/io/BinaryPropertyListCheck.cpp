#include "platform/io/BinaryPropertyListCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/io/PropertyList.h"

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

uint64_t readBigEndian(const unsigned char* p, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = value << 8 | p[i];
    return value;
}

class Checker {
public:
    Checker(std::string_view bytes, std::string* error)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()), error_(error) {}

    bool run() {
        if (size_ < kHeaderSize + kTrailerSize) return fail("too short to be a binary property list", 0);
        end_ = size_ - kTrailerSize;
        const unsigned char* trailer = data_ + end_;
        offsetWidth_ = trailer[6];
        refWidth_ = trailer[7];
        count_ = readBigEndian(trailer + 8, 8);
        const uint64_t top = readBigEndian(trailer + 16, 8);
        table_ = readBigEndian(trailer + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || refWidth_ < 1 || refWidth_ > 8)
            return fail("bad integer sizes in the trailer", end_);
        if (count_ == 0 || top >= count_ || table_ < kHeaderSize || table_ > end_ ||
            count_ > (end_ - table_) / offsetWidth_)
            return fail("object table outside the file", end_);
        state_.assign(count_, kUnseen);
        nodes_.assign(count_, 0);
        // Without containers shared between containers, the tree has at most one node per
        // byte of references; what goes far beyond is built to blow up.
        budget_ = 4 * static_cast<uint64_t>(size_) + 1024;
        uint64_t nodes = 0;
        return visit(top, 0, nodes);
    }

private:
    enum : uint8_t { kUnseen, kOpen, kDone };

    bool fail(const char* what, uint64_t offset) {
        if (error_) {
            char line[120];
            std::snprintf(line, sizeof line, "%s (offset %llu)", what, static_cast<unsigned long long>(offset));
            *error_ = line;
        }
        return false;
    }

    /// The element count of the object whose marker is just before `at`; `at` moves past a
    /// separate count.
    bool count(std::size_t& at, unsigned info, uint64_t& n) {
        if (info != 0xF) {
            n = info;
            return true;
        }
        if (at >= end_ || data_[at] >> 4 != 0x1) return fail("bad object length", at);
        const unsigned width = 1u << (data_[at] & 0xF);
        if (width > 8 || width > end_ - at - 1) return fail("bad object length", at);
        n = readBigEndian(data_ + at + 1, width);
        at += 1 + width;
        return true;
    }

    bool visit(uint64_t index, int depth, uint64_t& nodes) {
        if (state_[index] == kDone) {
            nodes = nodes_[index];
            return true;
        }
        if (state_[index] == kOpen) return fail("a container holds itself", 0);
        const uint64_t offset = readBigEndian(data_ + table_ + index * offsetWidth_, offsetWidth_);
        if (offset < kHeaderSize || offset >= end_)
            return fail("object outside the file", table_ + index * offsetWidth_);
        const unsigned type = data_[offset] >> 4;
        std::size_t at = static_cast<std::size_t>(offset) + 1;
        uint64_t total = 1;
        uint64_t n = 0;
        switch (type) {
            case 0x5:  // ASCII string
            case 0x6:  // UTF-16 string
            {
                if (!count(at, data_[offset] & 0xF, n)) return false;
                const uint64_t unit = type == 0x5 ? 1 : 2;
                if (n > (end_ - at) / unit) return fail("string outside the file", offset);
                for (uint64_t i = 0; i < n; ++i) {
                    const unsigned char* c = data_ + at + i * unit;
                    if (c[0] == 0 && (unit == 1 || c[1] == 0)) return fail("a string holds a NUL character", offset);
                }
                break;
            }
            case 0xA:  // array
            case 0xC:  // set
            case 0xD:  // dictionary: the keys, then the values
            {
                if (depth >= kPropertyListMaxDepth) return fail("nested too deeply", offset);
                if (!count(at, data_[offset] & 0xF, n)) return false;
                const uint64_t refs = type == 0xD ? 2 * n : n;
                if (n > end_ || refs > (end_ - at) / refWidth_) return fail("container outside the file", offset);
                state_[index] = kOpen;
                for (uint64_t r = 0; r < refs; ++r) {
                    const uint64_t child = readBigEndian(data_ + at + r * refWidth_, refWidth_);
                    if (child >= count_) return fail("reference to a missing object", at + r * refWidth_);
                    uint64_t childNodes = 0;
                    if (!visit(child, depth + 1, childNodes)) return false;
                    total += childNodes;
                    if (total > budget_) return fail("shared objects expand too far", offset);
                }
                break;
            }
            default: break;  // numbers, dates, data and the like hold no references
        }
        state_[index] = kDone;
        nodes_[index] = total;
        nodes = total;
        return true;
    }

    const unsigned char* data_;
    std::size_t size_;
    std::string* error_;
    std::size_t end_ = 0;  // where the trailer begins
    unsigned offsetWidth_ = 0;
    unsigned refWidth_ = 0;
    uint64_t count_ = 0;
    uint64_t table_ = 0;
    uint64_t budget_ = 0;
    std::vector<uint8_t> state_;
    std::vector<uint64_t> nodes_;
};

}  // namespace

bool checkBinaryPropertyList(std::string_view bytes, std::string* error) { return Checker(bytes, error).run(); }

}  // namespace platform
