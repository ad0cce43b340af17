#include "docx/xml_namespaces.h"

#include "docx/xml_tree.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace docs {

std::span<const UsualPrefix> wordPrefixes()
{
    static constexpr UsualPrefix table[] = {
        {ns::kWord, "w"},     {ns::kMarkupCompatibility, "mc"}, {ns::kWordprocessingDrawing, "wp"},
        {ns::kWord2010, "w14"}, {ns::kDrawing2010, "wp14"},      {ns::kVml, "v"},
        {ns::kVmlOffice, "o"},  {ns::kVmlWord, "w10"},
    };
    return table;
}

std::span<const UsualPrefix> relationshipsPrefixes()
{
    static constexpr UsualPrefix table[] = {{ns::kRelationships, ""}};
    return table;
}

std::span<const UsualPrefix> contentTypesPrefixes()
{
    static constexpr UsualPrefix table[] = {{ns::kContentTypes, ""}};
    return table;
}

namespace {

constexpr std::string_view kXmlns = "xmlns";

// The prefix a namespace declaration binds ("" for the default one), or false.
bool declaredPrefix(std::string_view attribute, std::string_view& prefix)
{
    if (attribute == kXmlns) {
        prefix = {};
        return true;
    }
    if (attribute.size() > kXmlns.size() && attribute.substr(0, kXmlns.size() + 1) == "xmlns:") {
        prefix = attribute.substr(kXmlns.size() + 1);
        return true;
    }
    return false;
}

std::string_view prefixPart(std::string_view qname)
{
    const std::size_t colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

std::string_view localPart(std::string_view qname)
{
    const std::size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

class Renamer {
public:
    explicit Renamer(std::span<const UsualPrefix> usual) : usual_(usual) {}

    bool run(pugi::xml_document& xml)
    {
        const pugi::xml_node root = xml.document_element();
        if (!root) return true;
        root_ = root;
        pugi::xml_node node = root;
        if (!enter(node)) return false;
        for (;;) {
            if (pugi::xml_node child = firstElement(node.first_child())) {
                node = child;
                if (!enter(node)) return false;
                continue;
            }
            for (;;) {
                leave();
                if (node == root) return declareOnRoot(root);
                if (pugi::xml_node next = firstElement(node.next_sibling())) {
                    node = next;
                    if (!enter(node)) return false;
                    break;
                }
                node = node.parent();
            }
        }
    }

private:
    // A prefix bound by a declaration in scope: the usual prefix of its
    // namespace (nullptr: none), and the prefix its names take in the output
    // when there is none.
    struct Binding {
        const UsualPrefix* usual = nullptr;
        std::string out;
    };

    static pugi::xml_node firstElement(pugi::xml_node node)
    {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }

    const UsualPrefix* usualFor(std::string_view uri) const
    {
        for (const UsualPrefix& u : usual_) {
            if (u.uri == uri) return &u;
        }
        return nullptr;
    }

    // The binding `prefix` stands for here, or nullptr when it is not bound.
    const Binding* resolve(std::string_view prefix)
    {
        for (const Cached& c : cache_) {
            if (c.valid && c.prefix == prefix) return c.binding;
        }
        const Binding* found = nullptr;
        const auto at = bindings_.find(std::string(prefix));
        if (at != bindings_.end() && !at->second.empty()) found = &at->second.back();
        Cached& slot = cache_[next_++ % cache_.size()];
        slot = {true, std::string(prefix), found};
        return found;
    }

    void forget()
    {
        for (Cached& c : cache_) c.valid = false;
    }

    // The name as the output writes it: a namespace with a usual prefix takes
    // that prefix (an attribute keeps its own where that would be none, since
    // an unprefixed attribute is in no namespace), any other the prefix of its
    // binding. False when the name stays as it is.
    bool renamed(std::string_view qname, bool attribute, std::string& out)
    {
        const std::string_view prefix = prefixPart(qname);
        if (attribute && prefix.empty()) return false;  // an unprefixed attribute is in no namespace
        if (prefix == "xml" || prefix == kXmlns) return false;
        const Binding* binding = resolve(prefix);
        if (!binding) return false;
        std::string_view wanted = binding->out;
        if (const UsualPrefix* usual = binding->usual; usual && !(attribute && usual->prefix.empty())) {
            used_[static_cast<std::size_t>(usual - usual_.data())] = true;
            wanted = usual->prefix;
        }
        if (wanted == prefix) return false;
        out.assign(wanted);
        if (!out.empty()) out += ':';
        out.append(localPart(qname));
        return true;
    }

    // A list of prefixes, or of names ("prefix:local"), as the output writes them.
    std::string renamedTokens(std::string_view list, bool names)
    {
        std::string out;
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find_first_of(" \t\r\n", start);
            if (end == std::string_view::npos) end = list.size();
            if (end > start) {
                const std::string_view token = list.substr(start, end - start);
                std::string name(names ? token : std::string(token) + ":x");
                std::string replaced;
                if (!out.empty()) out += ' ';
                if (renamed(name, true, replaced)) {
                    out += names ? replaced : replaced.substr(0, replaced.size() - 2);
                } else {
                    out += token;
                }
            }
            start = end + 1;
        }
        return out;
    }

    // A prefix declared or used nowhere in the part and usual for no namespace.
    std::string freshPrefix()
    {
        if (!prefixesKnown_) {
            for (pugi::xml_node node = root_; node; node = nextInTree(node, root_)) {
                if (node.type() != pugi::node_element) continue;
                takenPrefixes_.emplace(prefixPart(node.name()));
                for (pugi::xml_attribute a : node.attributes()) {
                    std::string_view prefix;
                    takenPrefixes_.emplace(declaredPrefix(a.name(), prefix) ? prefix : prefixPart(a.name()));
                }
            }
            prefixesKnown_ = true;
        }
        for (;;) {
            std::string prefix = "ns" + std::to_string(++fresh_);
            bool usual = false;
            for (const UsualPrefix& u : usual_) usual = usual || u.prefix == prefix;
            if (!usual && takenPrefixes_.insert(prefix).second) return prefix;
        }
    }

    // Takes the element's declarations into scope. A declaration that binds a
    // usual prefix to another namespace goes: the names it binds are written
    // with the usual prefix of their namespace, or, in a namespace without
    // one, with a fresh prefix that takes its place. False for a declaration
    // that takes away a usual default namespace (xmlns=""): names in no
    // namespace cannot be written beside unprefixed names of that one.
    bool declare(pugi::xml_node node)
    {
        std::vector<pugi::xml_attribute> dropped;
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view declared;
            if (!declaredPrefix(a.name(), declared)) continue;
            const std::string prefix(declared);
            const std::string_view uri = a.value();
            bool conflict = false;
            for (const UsualPrefix& u : usual_) conflict = conflict || (u.prefix == prefix && u.uri != uri);
            Binding binding{usualFor(uri), prefix};
            if (conflict) {
                if (uri.empty()) return false;
                if (binding.usual) {
                    dropped.push_back(a);
                } else {
                    binding.out = freshPrefix();
                    a.set_name(("xmlns:" + binding.out).c_str());
                }
            }
            bindings_[prefix].push_back(std::move(binding));
            declared_.push_back(prefix);
            forget();
        }
        for (const pugi::xml_attribute& a : dropped) node.remove_attribute(a);
        return true;
    }

    bool enter(pugi::xml_node node)
    {
        marks_.push_back(declared_.size());
        if (!declare(node)) return false;
        std::string name;
        if (renamed(node.name(), false, name)) node.set_name(name.c_str());
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view prefix;
            if (declaredPrefix(a.name(), prefix)) continue;
            if (renamed(a.name(), true, name)) a.set_name(name.c_str());
            const std::string_view attribute = a.name();
            const bool prefixes = attribute == "mc:Ignorable" || attribute == "mc:MustUnderstand" ||
                                  (attribute == "Requires" && std::strcmp(node.name(), "mc:Choice") == 0);
            const bool names = attribute == "mc:ProcessContent" || attribute == "mc:PreserveElements" ||
                               attribute == "mc:PreserveAttributes";
            if (prefixes || names) {
                const std::string tokens = renamedTokens(a.value(), names);
                if (tokens != a.value()) a.set_value(tokens.c_str());
            }
        }
        return true;
    }

    void leave()
    {
        const std::size_t mark = marks_.back();
        marks_.pop_back();
        if (declared_.size() == mark) return;
        while (declared_.size() > mark) {
            bindings_[declared_.back()].pop_back();
            declared_.pop_back();
        }
        forget();
    }

    bool declareOnRoot(pugi::xml_node root)
    {
        for (std::size_t i = 0; i < usual_.size(); ++i) {
            if (!used_[i]) continue;
            const std::string attribute =
                usual_[i].prefix.empty() ? std::string(kXmlns) : "xmlns:" + std::string(usual_[i].prefix);
            pugi::xml_attribute declaration = root.attribute(attribute.c_str());
            if (!declaration) root.append_attribute(attribute.c_str()) = std::string(usual_[i].uri).c_str();
        }
        return true;
    }

    struct Cached {
        bool valid = false;
        std::string prefix;
        const Binding* binding = nullptr;
    };

    std::span<const UsualPrefix> usual_;
    pugi::xml_node root_;
    std::unordered_map<std::string, std::vector<Binding>> bindings_;
    std::vector<std::string> declared_;
    std::vector<std::size_t> marks_;
    std::array<Cached, 4> cache_{};
    std::size_t next_ = 0;
    std::array<bool, 16> used_{};
    bool prefixesKnown_ = false;
    std::unordered_set<std::string> takenPrefixes_;
    unsigned fresh_ = 0;
};

} // namespace

bool useUsualPrefixes(pugi::xml_document& xml, std::span<const UsualPrefix> usual)
{
    return Renamer(usual).run(xml);
}

std::string_view rootNamespace(const pugi::xml_document& xml)
{
    const pugi::xml_node root = xml.document_element();
    const std::string_view prefix = prefixOf(root);
    const std::string attribute =
        prefix.empty() ? std::string(kXmlns) : "xmlns:" + std::string(prefix.substr(0, prefix.size() - 1));
    return root.attribute(attribute.c_str()).value();
}

} // namespace docs
