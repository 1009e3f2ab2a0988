#include "BankFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace bankfixture {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Entry entry(const std::string& id) {
    return Entry{
        {"QIQ", quoted(id)},
        {"Text", quoted("Câu hỏi " + id + ": người lái xe phải làm gì?")},
        {"DAA", quoted("Dừng lại")},
        {"DAB", quoted("Đi tiếp")},
        {"DAC", quoted("")},
        {"DAD", quoted("")},
        {"GT", quoted("Phải dừng lại.")},
        {"ANW", quoted("A")},
    };
}

std::string bankText(const std::vector<Entry>& entries) {
    std::string text = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) text += ",\n";
        text += "{";
        bool first = true;
        for (const auto& [member, raw] : entries[i]) {
            if (!first) text += ",";
            first = false;
            text += quoted(member) + ":" + raw;
        }
        text += "}";
    }
    return text + "]";
}

std::string writeBank(const std::string& root, const std::vector<Entry>& entries) {
    std::filesystem::create_directories(root + "/data");
    std::string path = root + "/data/new600.json";
    std::ofstream(path, std::ios::binary) << bankText(entries);
    return path;
}

std::vector<Entry> bank450(const std::vector<int>& essential) {
    std::vector<Entry> entries;
    for (int q = 1; q <= 450; ++q) {
        char id[16];
        std::snprintf(id, sizeof id, "B-%04d", q);
        Entry e = entry(id);
        if (std::find(essential.begin(), essential.end(), q) != essential.end()) e["DILI"] = "true";
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace bankfixture
