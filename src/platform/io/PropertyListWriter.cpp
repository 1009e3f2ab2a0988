#include "platform/io/PropertyListWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// The XML form is written directly into one buffer (or into pieces handed on as they fill):
// the results file of a long history is several megabytes, and every finished test saves
// it whole.
class XmlWriter {
public:
    /// With a sink, the buffer is handed over whenever `pieceBytes` are in it, and reused.
    explicit XmlWriter(std::string& buffer, const PropertyListSink* sink = nullptr, std::size_t pieceBytes = 0)
        : buffer_(buffer), sink_(sink), pieceBytes_(pieceBytes) {
        const std::size_t initial = std::max(kInitialBytes, sink ? pieceBytes : 0);
        if (buffer_.size() < initial) buffer_.resize(initial);
        at_ = buffer_.data();
        end_ = sink ? at_ + pieceBytes : at_ + buffer_.size();
    }
    std::size_t used() const { return static_cast<std::size_t>(at_ - buffer_.data()); }
    /// Hands what is left to the sink; false when any piece was refused.
    bool finish() {
        handOver();
        return accepted_;
    }

    void raw(const char* text, std::size_t length) {
        room(length);
        std::memcpy(at_, text, length);
        at_ += length;
    }
    void raw(std::string_view text) { raw(text.data(), text.size()); }
    /// A literal: its length is known here, so the copy is a few moves.
    template <std::size_t N>
    void text(const char (&literal)[N]) {
        raw(literal, N - 1);
    }
    /// A new line's tabs followed by a literal.
    template <std::size_t N>
    void line(int depth, const char (&literal)[N]) {
        const auto tabs = static_cast<std::size_t>(depth);
        room(tabs + N + 8);
        // Eight tabs stored at once cover any usual depth; deeper ones go on eight by eight.
        constexpr std::uint64_t kTabs = 0x0909090909090909ull;
        for (std::size_t done = 0; done < tabs; done += 8) std::memcpy(at_ + done, &kTabs, 8);
        std::memcpy(at_ + tabs, literal, N - 1);
        at_ += tabs + N - 1;
    }
    void escaped(std::string_view text);
    void integer(long long number) {
        room(24);
        at_ = std::to_chars(at_, at_ + 24, number).ptr;
    }

private:
    static constexpr std::size_t kInitialBytes = 4096;
    void room(std::size_t length) {
        if (static_cast<std::size_t>(end_ - at_) < length) grow(length);
    }
    [[gnu::noinline]] void grow(std::size_t length) {
        if (sink_) {
            handOver();
            if (buffer_.size() < length) buffer_.resize(length);
            at_ = buffer_.data();
            end_ = at_ + std::max(pieceBytes_, length);
            return;
        }
        const std::size_t done = used();
        buffer_.resize(std::max(buffer_.size() * 2, done + length));
        at_ = buffer_.data() + done;
        end_ = buffer_.data() + buffer_.size();
    }
    void handOver() {
        if (!sink_ || at_ == buffer_.data()) return;
        if (accepted_) accepted_ = (*sink_)(std::string_view(buffer_.data(), used()));
        at_ = buffer_.data();
    }
    std::string& buffer_;
    const PropertyListSink* sink_;
    std::size_t pieceBytes_;
    bool accepted_ = true;
    char* at_;
    char* end_;
};

/// 1 for the bytes XML text cannot hold as they are.
constexpr auto kNeedsEscape = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = c != '\t' && c != '\n' && c != '\r';
    table['&'] = table['<'] = table['>'] = 1;
    return table;
}();

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

/// True when none of eight bytes needs a second look: none below 0x20 and none of & < >
/// (tabs and line ends take the careful way too, and stay as they are).
[[gnu::always_inline]] inline bool isPlainWord(std::uint64_t x) {
    auto hasByteBelow = [](std::uint64_t v, std::uint64_t n) { return (v - kOnes * n) & ~v & kHighs; };
    auto hasByte = [](std::uint64_t v, std::uint64_t b) {
        const std::uint64_t y = v ^ (kOnes * b);
        return (y - kOnes) & ~y & kHighs;
    };
    return !(hasByteBelow(x, 0x20) | hasByte(x, '&') | hasByte(x, '<') | hasByte(x, '>'));
}

// Keys and texts are nearly always plain: they are checked eight bytes at a time and copied
// whole (a short one in one or two word stores); only a text with special bytes is handled
// byte by byte.
void XmlWriter::escaped(std::string_view text) {
    const std::size_t size = text.size();
    if (size < 8) {
        std::uint64_t x = kOnes * 'a';  // the bytes past the text are plain ones
        std::memcpy(&x, text.data(), size);
        if (isPlainWord(x)) {
            room(8);
            std::memcpy(at_, &x, 8);
            at_ += size;
            return;
        }
    } else if (size <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + size - 8, 8);
        if (isPlainWord(head) && isPlainWord(tail)) {
            room(16);
            std::memcpy(at_ + size - 8, &tail, 8);
            std::memcpy(at_, &head, 8);
            at_ += size;
            return;
        }
    } else {
        bool plain = true;
        std::uint64_t x;
        for (std::size_t i = 0; plain && i + 8 <= size; i += 8) {
            std::memcpy(&x, text.data() + i, 8);
            plain = isPlainWord(x);
        }
        std::memcpy(&x, text.data() + size - 8, 8);  // the last bytes, overlapping the loop's
        if (plain && isPlainWord(x)) {
            raw(text);
            return;
        }
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!kNeedsEscape[c]) continue;
        raw(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '&': this->text("&amp;"); break;
            case '<': this->text("&lt;"); break;
            case '>': this->text("&gt;"); break;
            default: break;  // XML 1.0 cannot hold other control characters at all; left out
        }
    }
    raw(text.data() + start, text.size() - start);
}

void writeValue(XmlWriter& out, const Value& value, int depth);

/// One entry of a dictionary at `depth`: its key line and its value, one level in.
void writeEntry(XmlWriter& out, std::string_view key, const Value& item, int depth) {
    out.line(depth + 1, "<key>");
    out.escaped(key);
    out.text("</key>\n");
    out.line(depth + 1, "");
    writeValue(out, item, depth + 1);
}

void writeVector(XmlWriter& out, const ValueVector& items, int depth) {
    bool any = false;
    for (const Value& item : items) {
        if (item.isNull()) continue;
        if (!any) out.text("<array>\n");
        any = true;
        out.line(depth + 1, "");
        writeValue(out, item, depth + 1);
    }
    if (!any) {
        out.text("<array/>\n");
        return;
    }
    out.line(depth, "</array>\n");
}

void writeMap(XmlWriter& out, const ValueMap& map, int depth) {
    bool any = false;
    for (const auto& [key, item] : map) {
        if (item.isNull()) continue;
        if (!any) out.text("<dict>\n");
        any = true;
        writeEntry(out, key, item, depth);
    }
    if (!any) {
        out.text("<dict/>\n");
        return;
    }
    out.line(depth, "</dict>\n");
}

// Shortest text that reads back as the same number.
void writeReal(XmlWriter& out, double d, bool single) {
    if (std::isnan(d)) {
        out.text("<real>nan</real>\n");
        return;
    }
    if (std::isinf(d)) {
        if (d > 0) out.text("<real>+infinity</real>\n");
        else out.text("<real>-infinity</real>\n");
        return;
    }
    char buffer[40];
    for (int digits = single ? 6 : 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, d);
        const bool same =
            single ? std::strtof(buffer, nullptr) == static_cast<float>(d) : std::strtod(buffer, nullptr) == d;
        if (same) break;
    }
    out.text("<real>");
    out.raw(buffer, std::strlen(buffer));
    out.text("</real>\n");
}

void writeValue(XmlWriter& out, const Value& value, int depth) {
    switch (value.getType()) {
        case Value::Type::Bool:
            if (value.asBool()) out.text("<true/>\n");
            else out.text("<false/>\n");
            break;
        case Value::Type::Int:
            out.text("<integer>");
            out.integer(value.asInt64());
            out.text("</integer>\n");
            break;
        case Value::Type::Float: writeReal(out, value.asFloat(), true); break;
        case Value::Type::Double: writeReal(out, value.asDouble(), false); break;
        case Value::Type::String:
            out.text("<string>");
            out.escaped(value.asString());
            out.text("</string>\n");
            break;
        case Value::Type::Vector: writeVector(out, value.asValueVector(), depth); break;
        case Value::Type::Map: writeMap(out, value.asValueMap(), depth); break;
        case Value::Type::Null: break;
    }
}

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

template <typename Root>
void writeDocument(XmlWriter& out, const Root& root) {
    out.text(kHeader);
    if constexpr (std::is_same_v<Root, ValueMap>) writeMap(out, root, 0);
    else writeVector(out, root, 0);
    out.text(kFooter);
}

template <typename Root>
std::string_view writeDocument(std::string& scratch, const Root& root) {
    XmlWriter out(scratch);
    writeDocument(out, root);
    return std::string_view(scratch.data(), out.used());
}

template <typename Root>
std::string documentOf(const Root& root) {
    std::string text;
    const std::size_t length = writeDocument(text, root).size();
    text.resize(length);
    return text;
}

}  // namespace

bool writePropertyList(std::string& scratch, const ValueMap& root, const PropertyListSink& sink,
                       std::size_t pieceBytes) {
    XmlWriter out(scratch, &sink, std::max<std::size_t>(pieceBytes, 4096));
    writeDocument(out, root);
    return out.finish();
}

bool writePropertyList(std::string& scratch, const ValueMap& root, PropertyListEntryTexts& texts,
                       const PropertyListSink& sink, std::size_t pieceBytes) {
    auto& entries = texts.texts_;
    XmlWriter out(scratch, &sink, std::max<std::size_t>(pieceBytes, 4096));
    out.text(kHeader);
    bool any = false;
    // Both maps are in key order: one walk drops the entries gone and finds the ones kept.
    auto kept = entries.begin();
    for (const auto& [key, item] : root) {
        while (kept != entries.end() && kept->first < key) kept = entries.erase(kept);
        if (item.isNull()) continue;
        if (kept == entries.end() || kept->first != key) {
            kept = entries.emplace_hint(kept, key, std::string());
            XmlWriter text(kept->second);
            writeEntry(text, key, item, 0);
            kept->second.resize(text.used());
        }
        if (!any) out.text("<dict>\n");
        any = true;
        out.raw(kept->second);
        ++kept;
    }
    entries.erase(kept, entries.end());
    if (any) out.text("</dict>\n");
    else out.text("<dict/>\n");
    out.text(kFooter);
    return out.finish();
}

std::string_view propertyListHeader() { return std::string_view(kHeader, sizeof kHeader - 1); }

std::string_view propertyListFooter() { return std::string_view(kFooter, sizeof kFooter - 1); }

void appendPropertyListEntry(std::string& out, std::string_view key, const Value& value, int depth) {
    if (value.isNull()) return;
    static std::string scratch;  // main thread only
    XmlWriter text(scratch);
    writeEntry(text, key, value, depth);
    out.append(scratch.data(), text.used());
}

void appendPropertyListElement(std::string& out, const Value& value, int depth) {
    if (value.isNull()) return;
    static std::string scratch;  // main thread only
    XmlWriter text(scratch);
    text.line(depth + 2, "");
    writeValue(text, value, depth + 2);
    out.append(scratch.data(), text.used());
}

std::string_view serializePropertyListInto(std::string& scratch, const ValueMap& root) {
    return writeDocument(scratch, root);
}

std::string serializePropertyList(const ValueMap& root) { return documentOf(root); }

std::string serializePropertyList(const ValueVector& root) { return documentOf(root); }

}  // namespace platform
