/*
 * Turns one SVG drawing into many variants by editing its element tree. parse loads the document
 * and has Borrower copy in each shape that a use element takes from another file, so that the
 * stored tree stands alone. instantiate then works on a fresh copy: it indexes the ids, applies
 * the edits in order, puts the palette's CSS in as a style element and writes the tree out as
 * text. pugixml nodes are light handles, so a change made through the index changes the tree
 * itself.
 */
#include "tools/sheetpainter/SvgTemplate.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

namespace sheetpainter {

struct SvgTemplate::Document {
    pugi::xml_document xml;
};

namespace {

using Index = std::map<std::string, pugi::xml_node>;

// Walks the elements below the node but not the node itself; a caller that needs its id as well
// adds it. emplace keeps the first entry, so with a repeated id the earlier element in document
// order is the one found.
void indexIds(pugi::xml_node node, Index& index) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (const pugi::xml_attribute id = child.attribute("id")) {
            index.emplace(id.value(), child);
        }
        indexIds(child, index);
    }
}

void prependTransform(pugi::xml_node node, const std::string& transform) {
    pugi::xml_attribute attribute = node.attribute("transform");
    const std::string old = attribute ? attribute.value() : "";
    if (!attribute) {
        attribute = node.append_attribute("transform");
    }
    // SVG applies the rightmost transform first, so a new one in front acts after the old ones, in
    // the parent's coordinates. Adding "translate(5 0)" to "rotate(30)" gives "translate(5 0)
    // rotate(30)": turned, then moved.
    attribute.set_value((old.empty() ? transform : transform + " " + old).c_str());
}

void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        attribute = node.append_attribute(name);
    }
    attribute.set_value(value.c_str());
}

// Shown: no display="none", and no "display:none" in its style either (the
// form in which editors hide layers).
void show(pugi::xml_node node, bool shown) {
    // Removed in both cases, so that hiding an element twice does not append a second display
    // attribute.
    node.remove_attribute("display");
    if (pugi::xml_attribute style = node.attribute("style")) {
        static const std::regex hidden("display\\s*:\\s*none\\s*;?");
        style.set_value(std::regex_replace(std::string(style.value()), hidden, "").c_str());
    }
    if (!shown) {
        node.append_attribute("display") = "none";
    }
}

// Swaps the palette colour among the element's classes and keeps the other words. With "gold" and
// "red" in the palette, painting "gold edge" in "red" gives "edge red".
void paint(pugi::xml_node node, const std::string& colour, const ArtPalette& palette) {
    std::istringstream in(node.attribute("class").value());
    std::string classes;
    for (std::string word; in >> word;) {
        if (!palette.colours.count(word)) {
            classes += word + " ";
        }
    }
    setAttribute(node, "class", classes + colour);
}

// Renames the ids of a whole subtree, so that a copy does not share them with its original.
void suffixIds(pugi::xml_node node, const std::string& suffix) {
    if (pugi::xml_attribute id = node.attribute("id")) {
        id.set_value((std::string(id.value()) + suffix).c_str());
    }
    for (pugi::xml_node child : node.children()) {
        suffixIds(child, suffix);
    }
}

// The count includes the original, so 1 adds nothing. With count 3 and dx 10, "coin" gains
// "coin-2" shifted by 10 and "coin-3" shifted by 20.
void repeat(pugi::xml_node node, int count, double dx, double dy, Index& index) {
    pugi::xml_node last = node;
    for (int k = 1; k < count; ++k) {
        // Copied from the untouched original, so the shifts do not add up, but inserted after the
        // latest copy, so later ones are drawn on top.
        pugi::xml_node copy = node.parent().insert_copy_after(node, last);
        suffixIds(copy, "-" + std::to_string(k + 1));
        prependTransform(copy, "translate(" + formatNumber(dx * k) + " " + formatNumber(dy * k) + ")");
        // Lets later edits address the copies by their new ids. It starts at the parent because
        // indexIds skips the node it is given; ids already known keep their entries.
        indexIds(copy.parent(), index);
        last = copy;
    }
}

std::string centred(const std::string& transform, const FrameEdit& edit) {
    if (!edit.about) {
        return transform;
    }
    // The centre is read from the end because the count of numbers before it varies: a scale may
    // have one or two.
    const std::string x = formatNumber(edit.numbers[edit.numbers.size() - 2]);
    const std::string y = formatNumber(edit.numbers.back());
    return "translate(" + x + " " + y + ") " + transform + " translate(-" + x + " -" + y + ")";
}

// Applies one edit and returns false with the reason when the id or the palette colour is unknown.
// Numbers are read by position without a check of their count, so the edit must already hold as
// many as its kind needs.
bool apply(const FrameEdit& edit, pugi::xml_node root, Index& index, const ArtPalette& palette, std::string& error) {
    const std::vector<double>& n = edit.numbers;
    // View acts on the root and Part changes nothing, so both are dealt with before a target is
    // looked up.
    if (edit.kind == EditKind::View) {
        setAttribute(root, "viewBox",
                     formatNumber(n[0]) + " " + formatNumber(n[1]) + " " + formatNumber(n[2]) + " " + formatNumber(n[3]));
        return true;
    }
    if (edit.kind == EditKind::Part) {
        return true;  // cut from the drawing, not an edit of the document
    }
    const auto found = index.find(edit.target);
    if (found == index.end()) {
        error = "no element has the id \"" + edit.target + "\"";
        return false;
    }
    pugi::xml_node node = found->second;
    switch (edit.kind) {
        case EditKind::Show: show(node, true); break;
        case EditKind::Hide: show(node, false); break;
        case EditKind::Paint:
            if (!palette.colours.count(edit.word)) {
                error = "the palette has no colour \"" + edit.word + "\"";
                return false;
            }
            paint(node, edit.word, palette);
            break;
        case EditKind::Turn: prependTransform(node, centred("rotate(" + formatNumber(n[0]) + ")", edit)); break;
        case EditKind::Move:
            prependTransform(node, "translate(" + formatNumber(n[0]) + " " + formatNumber(n[1]) + ")");
            break;
        case EditKind::Scale: {
            // Leaves the centre out of the count, then uses a single factor for both axes: {2}
            // and, about a centre, {2, 8, 8} give sy = 2, while {2, 3} and {2, 3, 8, 8} give 3.
            const double sy = n.size() - (edit.about ? 2 : 0) >= 2 ? n[1] : n[0];
            prependTransform(node, centred("scale(" + formatNumber(n[0]) + " " + formatNumber(sy) + ")", edit));
            break;
        }
        case EditKind::Fade: setAttribute(node, "opacity", formatNumber(n[0])); break;
        case EditKind::Set: setAttribute(node, edit.word.c_str(), edit.text); break;
        case EditKind::Repeat: repeat(node, static_cast<int>(n[0]), n[1], n[2], index); break;
        case EditKind::View:
        case EditKind::Part: break;
    }
    return true;
}

// The plain attribute wins over the older xlink form. With neither present the result is a null
// attribute, which reads as empty text.
pugi::xml_attribute hrefOf(pugi::xml_node node) {
    return node.attribute("href") ? node.attribute("href") : node.attribute("xlink:href");
}

// The use elements whose href names another file ("icons.svg#icon-gold").
void collectBorrowingUses(pugi::xml_node node, std::vector<pugi::xml_node>& uses) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string href = hrefOf(child).value();
        // The test for '#' comes first, so href[0] is only read from text that is not empty. A
        // reference starting with '#' already points into this document.
        if (std::string(child.name()) == "use" && href.find('#') != std::string::npos && href[0] != '#') {
            uses.push_back(child);
        }
        collectBorrowingUses(child, uses);
    }
}

// Collects the whole list before anything is borrowed, since borrowing adds nodes to the tree
// being walked.
std::vector<pugi::xml_node> borrowingUses(pugi::xml_node root) {
    std::vector<pugi::xml_node> uses;
    collectBorrowingUses(root, uses);
    return uses;
}

// Makes a document independent of the files it borrows from. borrowAll repeats rounds of borrow,
// which uses find to get the shape from the other file and copy to bring it in. It holds the
// reader by reference, so it must not outlive it.
class Borrower {
public:
    Borrower(pugi::xml_node root, const SvgReader& read) : m_root(root), m_read(read) { indexIds(root, m_own); }

    bool borrowAll(std::string& error) {
        // A borrowed shape may borrow in turn; each is copied once, so this ends.
        for (std::vector<pugi::xml_node> uses = borrowingUses(m_root); !uses.empty(); uses = borrowingUses(m_root)) {
            for (pugi::xml_node use : uses) {
                if (!borrow(use, error)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    bool borrow(pugi::xml_node use, std::string& error) {
        pugi::xml_attribute href = hrefOf(use);
        const std::string value = href.value();
        const std::string file = value.substr(0, value.find('#'));
        const std::string id = value.substr(value.find('#') + 1);
        if (!m_borrowed.count(id)) {
            const pugi::xml_node shape = find(file, id, error);
            if (!shape || !copy(shape, file, error)) {
                return false;
            }
            m_borrowed.insert(id);
        }
        // "icons.svg#icon-gold" becomes "#icon-gold". borrowingUses no longer reports this
        // element, which is what brings the rounds in borrowAll to an end.
        href.set_value(("#" + id).c_str());
        return true;
    }

    pugi::xml_node find(const std::string& file, const std::string& id, std::string& error) {
        // Each file is read and parsed once and then kept, so the nodes returned from it stay
        // valid while the Borrower lives.
        auto found = m_others.find(file);
        if (found == m_others.end()) {
            const std::optional<std::string> text = m_read ? m_read(file) : std::nullopt;
            found = m_others.emplace(file, std::make_unique<pugi::xml_document>()).first;
            if (!text || !found->second->load_buffer(text->data(), text->size())) {
                error = "borrows from " + file + ", which cannot be read";
                return {};
            }
        }
        const pugi::xml_node shape = found->second->find_node(
            [&id](pugi::xml_node node) { return node.attribute("id") && id == node.attribute("id").value(); });
        if (!shape) {
            error = file + " has no element with the id \"" + id + "\" to borrow";
        }
        return shape;
    }

    bool copy(pugi::xml_node shape, const std::string& file, std::string& error) {
        // Content of defs is not drawn in place, only where a use refers to it, so the copied
        // shape does not appear by itself.
        pugi::xml_node defs = m_root.child("defs");
        if (!defs) {
            defs = m_root.prepend_child("defs");
        }
        pugi::xml_node copied = defs.append_copy(shape);
        Index ids;
        // indexIds leaves out the node it starts from, so the shape's own id is added here.
        if (copied.attribute("id")) {
            ids.emplace(copied.attribute("id").value(), copied);
        }
        indexIds(copied, ids);
        for (const auto& [name, node] : ids) {
            // Two elements with one id would make references ambiguous, so a clash with the
            // document or an earlier borrowed shape is an error.
            if (!m_own.emplace(name, node).second) {
                error = "the id \"" + name + "\" borrowed from " + file + " is taken already";
                return false;
            }
        }
        return true;
    }

    pugi::xml_node m_root;
    const SvgReader& m_read;
    // Starts with the document's own ids and grows with those of each copied shape.
    Index m_own;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> m_others;
    std::set<std::string> m_borrowed;
};

struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may hand over its output in several pieces, so they are appended.
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::optional<ArtPalette> readPalette(const std::string& css, std::string& error) {
    static const std::regex comment("/\\*[\\s\\S]*?\\*/");
    // A colour (color) or a line (stroke) of its own.
    static const std::regex rule("\\.([A-Za-z][A-Za-z0-9_-]*)\\s*\\{(?:[^}]*[;\\s])?(color|stroke)\\s*:");
    // Comments go first, so that a rule inside one is not counted. The space in their place keeps
    // the words on both sides apart.
    const std::string bare = std::regex_replace(css, comment, " ");
    ArtPalette palette{css, {}, {}};
    // A property counts only when its name follows the brace, a semicolon or white space and is
    // followed by the colon, so "background-color" and "stroke-width" make no entry.
    for (auto it = std::sregex_iterator(bare.begin(), bare.end(), rule); it != std::sregex_iterator(); ++it) {
        ((*it)[2].str() == "color" ? palette.colours : palette.lines).insert((*it)[1].str());
    }
    // Line classes alone are not enough, because Paint edits accept only names from the colours.
    if (palette.colours.empty()) {
        error = "the palette names no colour (\".name { color: #rrggbb }\")";
        return std::nullopt;
    }
    return palette;
}

// The constructor, moves and destructor are defined here because unique_ptr needs the complete
// Document to delete it.
SvgTemplate::SvgTemplate(std::unique_ptr<Document> document) : m_document(std::move(document)) {}
SvgTemplate::SvgTemplate(SvgTemplate&&) noexcept = default;
SvgTemplate& SvgTemplate::operator=(SvgTemplate&&) noexcept = default;
SvgTemplate::~SvgTemplate() = default;

std::optional<SvgTemplate> SvgTemplate::parse(const std::string& text, const std::string& name, std::string& error,
                                              const SvgReader& readBeside) {
    auto document = std::make_unique<Document>();
    const pugi::xml_parse_result result = document->xml.load_buffer(text.data(), text.size());
    if (!result) {
        error = name + ": " + result.description() + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = document->xml.document_element();
    if (std::string(root.name()) != "svg") {
        error = name + ": no <svg> document";
        return std::nullopt;
    }
    // Done once at parse time, so instantiate needs no reader. The copied shapes belong to this
    // document and remain when the Borrower is gone.
    if (!Borrower(root, readBeside).borrowAll(error)) {
        error = name + ": " + error;
        return std::nullopt;
    }
    return SvgTemplate(std::move(document));
}

std::optional<std::string> SvgTemplate::instantiate(const std::vector<FrameEdit>& edits, const ArtPalette& palette,
                                                    std::string& error) const {
    pugi::xml_document copy;
    // Edits go into a copy, so one variant does not affect the next and the method can be const.
    copy.reset(m_document->xml);
    pugi::xml_node root = copy.document_element();
    Index index;
    // Built from the copy, since handles into the stored tree would edit the template itself.
    indexIds(root, index);
    // Order matters: an edit may name an id that an earlier Repeat made, and later transforms wrap
    // earlier ones. The first failure gives up the whole variant.
    for (const FrameEdit& edit : edits) {
        if (!apply(edit, root, index, palette, error)) {
            return std::nullopt;
        }
    }
    // First, so the source's own styles may override the palette.
    root.prepend_child("style").append_child(pugi::node_cdata).set_value(palette.css.c_str());
    StringWriter writer;
    // Raw format adds no line breaks or indentation, which could show up as spaces in text
    // elements.
    copy.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    return writer.text;
}

}  // namespace sheetpainter
