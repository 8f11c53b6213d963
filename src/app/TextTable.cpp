/*
 * Turns an XML buffer into key and text pairs in one pass over the tree pugixml builds. Both
 * structural checks come before the first insertion, so a false result leaves `out` as it was.
 * `out` and `errors` are added to, not cleared: a key the caller's map already holds counts as a
 * repeat.
 */
#include "app/TextTable.h"

#include <pugixml.hpp>

namespace tg {
namespace {

// "ns:Key" and "Key" name the same entry.
std::string LocalName(const char* name) {
    std::string_view n(name);
    // The last colon decides: "a:b:Key" gives "Key", and a name without a colon comes back whole.
    auto colon = n.rfind(':');
    return std::string(colon == std::string_view::npos ? n : n.substr(colon + 1));
}

// All text inside an element, markup removed. Walks the tree with a loop, not recursion, so
// a table nested however deep cannot exhaust the stack.
void AppendInnerText(const pugi::xml_node& root, std::string& out) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            out += node.value();
        // Going down before sideways keeps document order: in <K>a<b>c</b>d</K> the walk takes
        // "a", enters b for "c", climbs back and takes "d", giving "acd".
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        // The climb reached the root, so the element is finished; going on to the root's sibling
        // would mix the next entry's text into this one.
        if (node == root) break;
        node = node.next_sibling();
    }
}

}  // namespace

bool TextTable::Parse(std::string_view xml, std::unordered_map<std::string, std::string>& out,
                      std::vector<std::string>& errors) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        errors.push_back(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset) + ")");
        return false;
    }
    pugi::xml_node veld = doc.child("text").child("VELD");
    if (!veld) {
        errors.push_back("no text/VELD element");
        return false;
    }
    for (const pugi::xml_node& entry : veld.children()) {
        if (entry.type() != pugi::node_element) continue;
        std::string key = LocalName(entry.name());
        std::string value;
        AppendInnerText(entry, value);
        // The key is copied into the map, not moved, because the message still needs it.
        if (!out.emplace(key, std::move(value)).second)
            errors.push_back("the key " + key + " occurs more than once; its first text is kept");
    }
    return true;
}

}  // namespace tg
