// vord-bank: the maintainer's question-bank tool.
//   vord-bank check FILE   validate a bank against the compiled-in set lists and the bank rules
//   vord-bank sets FILE    print every set as the app composes it
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/ReleasePool.h"
#include "theory/BankChecker.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vord-bank check FILE\n       vord-bank sets FILE\n");
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The bank lives at ROOT/data/new600.json; its pictures under ROOT/data/photos600/ and ROOT/data/photos/.
std::string resourceRootOf(const std::string& bankPath) {
    namespace fs = std::filesystem;
    fs::path folder = fs::absolute(fs::path(bankPath)).parent_path();
    if (folder.filename() == "data") folder = folder.parent_path();
    return folder.string() + "/";
}

int check(const std::string& path, const std::string& text) {
    const auto problems = bankcheck::checkBank(text, resourceRootOf(path));
    for (const auto& problem : problems) std::printf("%s: %s\n", path.c_str(), bankcheck::describe(problem).c_str());
    if (!problems.empty()) {
        std::printf("%s: %zu problem(s)\n", path.c_str(), problems.size());
        return 1;
    }
    std::printf("%s: ok\n", path.c_str());
    return 0;
}

int sets(const std::string& text) {
    QuestionDictionary bank = QuestionSet::parseQuestionList(text);
    for (const std::string& line : bankcheck::describeSets(bank)) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command != "check" && command != "sets") return usage();
    std::string text;
    if (!readFile(path, text)) {
        std::fprintf(stderr, "vord-bank: cannot read %s\n", path.c_str());
        return 2;
    }
    int status = command == "check" ? check(path, text) : sets(text);
    platform::ReleasePool::instance().drain();
    return status;
}
