#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BraskEngine {

// The text of a cached copy's header-info file: the response headers of the fetch that made the copy, one
// quoted name and value per line,
//   {
//   	"DATE":"Mon, 01 Jun 2026 10:00:00 GMT",
//   	"CACHE-CONTROL":"max-age=60"
//   }
// Inside the quotes `"` and `\` are written as `\"` and `\\`, so that every value reads back unchanged.
class HeaderInfoFile {
public:
    using HeaderTable = std::vector<std::pair<std::string, std::string>>;

    HeaderInfoFile() = delete;

    static std::string Format(const HeaderTable& headers);
    // The quoted texts taken in pairs, name then value; everything outside quotes is passed over, an empty
    // name is skipped, a name seen before keeps its first value and a last name without a value is
    // dropped. Other backslashes are kept as they stand.
    static HeaderTable Parse(std::string_view text);
};

}  // namespace BraskEngine
