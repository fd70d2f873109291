/*
 * Reads XML property lists into PlistValue trees. The loaders fetch the file's bytes and pass them
 * to parsePropertyList, which has pugixml build a document, finds the first element under the
 * plist root and gives it to a converter. That walks the elements recursively, choosing by tag
 * name. One bad element refuses the whole list: the reason is logged where it is found, and the
 * callers above just pass nullopt on.
 */
#include "engine/plist/PropertyListReader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Deeper nesting than any real file has; bounds the recursion below.
constexpr int kMaxDepth = 64;

// Turns one XML element and everything below it into a PlistValue. value picks the form by tag,
// and dict and array call value again for their children.
class Converter {
public:
    explicit Converter(const std::string& name) : m_name(name) {}

    std::optional<PlistValue> value(const pugi::xml_node& node, int depth) {
        // The top value has depth 0 and each container adds 1, so depth 64 still passes and 65 is
        // refused before going further down.
        if (depth > kMaxDepth) {
            return refuse("nested too deeply");
        }
        const char* tag = node.name();
        if (std::strcmp(tag, "dict") == 0) {
            return dict(node, depth);
        }
        if (std::strcmp(tag, "array") == 0) {
            return array(node, depth);
        }
        if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "data") == 0 || std::strcmp(tag, "date") == 0) {
            // An element without text gives an empty child_value, so an empty string element is
            // valid, while an empty integer or real is refused below.
            return PlistValue::string(node.child_value());
        }
        if (std::strcmp(tag, "integer") == 0) {
            return integer(node.child_value());
        }
        if (std::strcmp(tag, "real") == 0) {
            return real(node.child_value());
        }
        if (std::strcmp(tag, "true") == 0) {
            return PlistValue::boolean(true);
        }
        if (std::strcmp(tag, "false") == 0) {
            return PlistValue::boolean(false);
        }
        return refuse(std::string("unknown element <") + tag + ">");
    }

private:
    std::optional<PlistValue> dict(const pugi::xml_node& node, int depth) {
        PlistValue result = PlistValue::dict();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text between elements is passed over, such as the whitespace that the parse flags
            // keep in an otherwise empty dictionary.
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                return refuse(std::string("<") + child.name() + "> where a <key> belongs");
            }
            // The value is the next element after the key. Its tag isn't checked here: a second
            // key in its place reaches value and is refused as an unknown element.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) {
                return refuse(std::string("key \"") + child.child_value() + "\" without a value");
            }
            std::optional<PlistValue> entry = value(valueNode, depth + 1);
            if (!entry) {
                return std::nullopt;
            }
            // insert leaves an existing key alone, so when a key is repeated the first value stays
            // and the later one is dropped.
            result.insert(child.child_value(), std::move(*entry));
            // Steps onto the value, so that the loop's own advance moves past it to the next key.
            child = valueNode;
        }
        return result;
    }

    std::optional<PlistValue> array(const pugi::xml_node& node, int depth) {
        PlistValue result = PlistValue::array();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::optional<PlistValue> item = value(child, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            result.append(std::move(*item));
        }
        return result;
    }

    std::optional<PlistValue> integer(const std::string& text) {
        const std::string trimmed = trim(text);
        std::int64_t number = 0;
        const char* end = trimmed.data() + trimmed.size();
        const auto parsed = std::from_chars(trimmed.data(), end, number);
        // The number must fill the whole text: "12px" stops at the "p", short of the end, and is
        // refused, unlike the lenient reading of strings in PlistValue.
        if (trimmed.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
            return refuse("bad integer \"" + trimmed + "\"");
        }
        return PlistValue::integer(number);
    }

    std::optional<PlistValue> real(const std::string& text) {
        const std::string trimmed = trim(text);
        double number = 0;
        const char* end = trimmed.data() + trimmed.size();
        const auto parsed = std::from_chars(trimmed.data(), end, number);
        // from_chars accepts "inf" and "nan", so the finite test is needed to keep them out.
        if (trimmed.empty() || parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(number)) {
            return refuse("bad real \"" + trimmed + "\"");
        }
        return PlistValue::real(number);
    }

    // from_chars takes no leading whitespace and the full-length tests allow none at the end, so
    // numbers written on a line of their own need this.
    static std::string trim(const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) {
            return {};
        }
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    // Returning nullopt_t lets each caller log and fail in one statement. The reason can quote
    // text from the file, so it is cut to 200 characters.
    std::nullopt_t refuse(const std::string& reason) const {
        logWarning("property list refused (%s): %s", m_name.c_str(), reason.substr(0, 200).c_str());
        return std::nullopt;
    }

    // A reference, so the name must outlive the converter; parsePropertyList uses the converter
    // within a single expression.
    const std::string& m_name;
};

}  // namespace

std::optional<PlistValue> parsePropertyList(const Bytes& xml, const std::string& name) {
    pugi::xml_document document;
    // The extra flag keeps whitespace that is an element's only content, so a string of one blank
    // reads as that blank and not as empty.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        logWarning("property list refused (%s): %s at byte %td", name.c_str(), parsed.description(), parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    // A null node has an empty name in pugixml, so a document without a root element ends here
    // too.
    if (std::strcmp(root.name(), "plist") != 0) {
        logWarning("property list refused (%s): no <plist> element", name.c_str());
        return std::nullopt;
    }
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) {
        top = top.next_sibling();
    }
    if (!top) {
        logWarning("property list refused (%s): empty <plist>", name.c_str());
        return std::nullopt;
    }
    return Converter(name).value(top, 0);
}

std::optional<PlistValue> loadPropertyList(const std::string& fileName) {
    const std::optional<Bytes> file = FileUtils::instance().getFileData(fileName, "rb");
    if (!file) {
        return std::nullopt;
    }
    return parsePropertyList(*file, fileName);
}

std::optional<PlistValue> loadPropertyListDict(const std::string& fileName) {
    std::optional<PlistValue> value = loadPropertyList(fileName);
    // When loading has already failed, nullopt passes through without a second message.
    if (value && !value->isDict()) {
        logWarning("property list refused (%s): not a dictionary", fileName.c_str());
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
