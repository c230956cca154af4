#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The translations of one gettext PO file (msgctxt, msgid, msgstr; the C escapes \n \t \" \\ inside
// strings; strings continued on the next line). Plural entries and entries with an empty msgstr are left
// out, as gettext leaves them out; so is the header entry. A malformed entry is logged with its line and
// skipped; the rest of the file is still read.
class PoCatalogue {
  public:
    // Reads PO text; file is only used in log lines. Returns the number of translations read.
    int read(std::string_view text, const std::string& file);

    // The translation of id in context (empty: none), or nullptr.
    const std::string* find(const std::string& context, const std::string& id) const;
    // The translation of id in any context (the first file and context that has one), or nullptr.
    const std::string* findAnyContext(const std::string& id) const;

    std::size_t size() const { return m_entries.size(); }

  private:
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
    std::map<std::string, std::string> m_anyContext;
};

}  // namespace engine
