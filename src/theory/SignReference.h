// The road-sign reference: every sign of the catalogue the bank's pictures are drawn from,
// grouped by kind, read from the generated "signs/sign_reference.plist"; its pictures are
// frames of "signs/sign_reference_sheet.plist".
#pragma once

#include <string>
#include <vector>

#include "platform/base/Value.h"

struct ReferenceSign {
    std::string code;    ///< "P.102"
    std::string name;    ///< "Cấm đi ngược chiều"
    std::string effect;  ///< what it requires of a driver
    std::string frame;   ///< its frame in the sheet
};

struct ReferenceSignGroup {
    std::string name;  ///< "Biển báo cấm"
    std::vector<ReferenceSign> signs;
};

class SignReference {
public:
    static constexpr const char* kFileName = "signs/sign_reference.plist";
    static constexpr const char* kSheetName = "signs/sign_reference_sheet.plist";

    /// The reference read once from the data folder; empty (logged) when the file is missing
    /// or malformed.
    static const SignReference& shared();
    /// Tests only: read again on the next shared().
    static void resetForTesting();

    /// Reads a parsed reference file; entries without a code or a name are skipped.
    static SignReference fromValueMap(const platform::ValueMap& root);

    const std::vector<ReferenceSignGroup>& groups() const { return groups_; }
    std::size_t signCount() const;

private:
    std::vector<ReferenceSignGroup> groups_;
};
