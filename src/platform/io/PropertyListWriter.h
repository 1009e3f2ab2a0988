// Values written as an XML property list: the form every stored file of the app takes.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace platform {

/// Writes a map or vector as an XML property list. Null values are left out.
std::string serializePropertyList(const ValueMap& root);
std::string serializePropertyList(const ValueVector& root);

/// The same document written into `scratch`, a buffer kept by the caller between saves: it
/// only ever grows, so a file saved again and again costs no allocation and no copy. The
/// document is the returned view into it, valid until `scratch` changes.
std::string_view serializePropertyListInto(std::string& scratch, const ValueMap& root);

/// Takes one piece of a document; false stops the writing.
using PropertyListSink = std::function<bool(std::string_view piece)>;

/// The same document handed to `sink` in pieces of about `pieceBytes` while it is written,
/// built in `scratch` (which holds one piece): a large file goes to disk as it is made.
/// False when the sink refused a piece (nothing more is handed over then).
bool writePropertyList(std::string& scratch, const ValueMap& root, const PropertyListSink& sink,
                       std::size_t pieceBytes = 256 * 1024);

/// Pieces of a document put together by its owner from texts it keeps: what stands before
/// and after the root value, and one dictionary entry (its key line and its value, as they
/// stand inside a dictionary at `depth` 0 for the root) appended to `out`.
std::string_view propertyListHeader();
std::string_view propertyListFooter();
void appendPropertyListEntry(std::string& out, std::string_view key, const Value& value, int depth);
/// One element of an array that stands as an entry at `depth`, as the array writes it.
void appendPropertyListElement(std::string& out, const Value& value, int depth);

/// The written text of each entry of a dictionary that is saved again and again: an entry
/// whose text is kept is copied out instead of written anew. Whoever changes the dictionary
/// forgets the entries it changed (or all of them).
class PropertyListEntryTexts {
public:
    void forget(std::string_view key) {
        if (auto it = texts_.find(key); it != texts_.end()) texts_.erase(it);
    }
    void clear() { texts_.clear(); }
    std::size_t size() const { return texts_.size(); }

private:
    friend bool writePropertyList(std::string&, const ValueMap&, PropertyListEntryTexts&, const PropertyListSink&,
                                  std::size_t);
    std::map<std::string, std::string, std::less<>> texts_;
};

/// The same document as writePropertyList, the text of each unchanged entry taken from
/// `texts` (which is brought up to date with `root`).
bool writePropertyList(std::string& scratch, const ValueMap& root, PropertyListEntryTexts& texts,
                       const PropertyListSink& sink, std::size_t pieceBytes = 256 * 1024);

}  // namespace platform
