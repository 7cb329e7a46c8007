/*
 * Works out an SVG document's pixel size from the opening tag of its root element, without parsing
 * the tree below it. ReadSize drives one Cursor forward through the text: over a byte order mark,
 * the prolog, the root's name and then its attributes. Attribute values are kept as views into the
 * caller's text and become numbers only once the tag is complete. The helpers report failure
 * through their results, and ReadSize words the problem.
 */
#include "engine/assets/SvgHeader.h"

#include <charconv>
#include <optional>

namespace sv {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.';
}

// `i` must not pass s.size(): startsWith and name call substr, which throws when its start lies
// beyond the end. Code that steps `i` by hand therefore checks the text there first.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    bool startsWith(std::string_view p) const { return s.substr(i, p.size()) == p; }
    void skipSpace() {
        while (!atEnd() && IsSpace(s[i])) ++i;
    }
    // Moves past the next `p`; false (at the end) when there is none.
    bool skipPast(std::string_view p) {
        size_t at = s.find(p, i);
        if (at == std::string_view::npos) return i = s.size(), false;
        i = at + p.size();
        return true;
    }
    // Returns an empty view and stays in place when the next character cannot be part of a name,
    // so callers have to handle an empty result.
    std::string_view name() {
        size_t start = i;
        while (!atEnd() && IsNameChar(s[i])) ++i;
        return s.substr(start, i - start);
    }
};

// Skips the prolog: XML declaration, processing instructions, comments and a DOCTYPE
// (whose internal subset may itself hold '>').
bool SkipProlog(Cursor& c) {
    for (;;) {
        c.skipSpace();
        if (c.startsWith("<?")) {
            if (!c.skipPast("?>")) return false;
        } else if (c.startsWith("<!--")) {
            // Comments are tested before the general "<!" case because they share its first two
            // characters. Taken as a declaration, a comment would end at the first '>' inside it.
            if (!c.skipPast("-->")) return false;
        } else if (c.startsWith("<!")) {
            // Counts open brackets so that a '>' inside the internal subset is passed over. In
            // `<!DOCTYPE svg [<!ENTITY a "b">]>` the first '>' is met at depth 1 and the last at
            // depth 0, which ends the skip.
            int depth = 0;
            for (c.i += 2; !c.atEnd(); ++c.i) {
                const char ch = c.s[c.i];
                if (ch == '[') ++depth;
                if (ch == ']') --depth;
                if (ch == '>' && depth <= 0) break;
            }
            // The loop stops on the closing '>' without consuming it, so being at the end means
            // none was found.
            if (c.atEnd()) return false;
            ++c.i;
        } else {
            // Also reached when the text has run out; ReadSize then finds no '<' and reports a
            // missing root.
            return true;
        }
    }
}

std::optional<float> ParseNumber(std::string_view& text) {
    float v = 0.f;
    // from_chars takes no leading '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return v;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

// A length in SVG pixels (96 per inch). Empty for a percentage, which says nothing about
// the document's own size.
enum class LengthResult { Ok, Relative, Bad };
// Each scale is the number of pixels in one unit, so "10mm" gives 10 * 96 / 25.4, about 37.8.
// `out` is written only for Ok. Units are matched case-sensitively, and font-relative ones such as
// "em" are Bad.
LengthResult ParseLength(std::string_view text, float& out) {
    text = Trim(text);
    auto n = ParseNumber(text);
    if (!n) return LengthResult::Bad;
    const std::string_view unit = Trim(text);
    float scale = 0.f;
    if (unit.empty() || unit == "px")
        scale = 1.f;
    else if (unit == "pt")
        scale = 96.f / 72.f;
    else if (unit == "pc")
        scale = 16.f;
    else if (unit == "mm")
        scale = 96.f / 25.4f;
    else if (unit == "cm")
        scale = 96.f / 2.54f;
    else if (unit == "in")
        scale = 96.f;
    else if (unit == "%")
        return LengthResult::Relative;
    else
        return LengthResult::Bad;
    out = *n * scale;
    return LengthResult::Ok;
}

// Accepts any run of spaces and commas before each number, so "0 0 24,12" and "0,0,24,12" read the
// same. Anything but space after the fourth number is a failure, and `out` may then be partly
// filled.
bool ParseViewBox(std::string_view text, float out[4]) {
    for (int k = 0; k < 4; ++k) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        auto n = ParseNumber(text);
        if (!n) return false;
        out[k] = *n;
    }
    return Trim(text).empty();
}

}  // namespace

bool SvgHeader::ReadSize(std::string_view text, Vec2& pixelSize, std::string& problem) {
    Cursor c{text};
    // The byte order mark is not a space to IsSpace, so SkipProlog would stop on it and no root
    // would be found.
    if (c.startsWith("\xEF\xBB\xBF")) c.i += 3;
    if (!SkipProlog(c)) return problem = "truncated SVG file (unfinished prolog)", false;
    if (c.atEnd() || c.s[c.i] != '<') return problem = "not an SVG file (no root element)", false;
    ++c.i;
    const std::string_view qname = c.name();
    // Drops a namespace prefix, so "svg:svg" is accepted as "svg". The full name is kept because
    // the closing tag must carry the same prefix.
    const size_t colon = qname.rfind(':');
    const std::string_view local = colon == std::string_view::npos ? qname : qname.substr(colon + 1);
    if (local != "svg")
        return problem = "not an SVG file (root element is <" + std::string(qname) + ">)", false;

    std::string_view width, height, viewBox;
    bool hasWidth = false, hasHeight = false, hasViewBox = false;
    bool selfClosing = false;
    // Each round either ends the tag or consumes one whole attribute, name, '=' and quoted value.
    for (;;) {
        c.skipSpace();
        if (c.atEnd()) return problem = "truncated SVG file (unfinished <svg> element)", false;
        if (c.startsWith("/>")) {
            selfClosing = true;
            c.i += 2;
            break;
        }
        if (c.s[c.i] == '>') {
            ++c.i;
            break;
        }
        const std::string_view attr = c.name();
        c.skipSpace();
        if (attr.empty() || c.atEnd() || c.s[c.i] != '=')
            return problem = "not an SVG file (malformed attribute on <svg>)", false;
        ++c.i;
        c.skipSpace();
        if (c.atEnd() || (c.s[c.i] != '"' && c.s[c.i] != '\''))
            return problem = "not an SVG file (malformed attribute on <svg>)", false;
        const char quote = c.s[c.i++];
        // Only the quote that opened the value closes it, so a '>' or the other kind of quote
        // inside is plain text.
        const size_t close = c.s.find(quote, c.i);
        if (close == std::string_view::npos)
            return problem = "truncated SVG file (unfinished <svg> element)", false;
        const std::string_view value = c.s.substr(c.i, close - c.i);
        c.i = close + 1;
        // Names are compared whole, so "stroke-width" does not count as a width. The flags tell an
        // absent attribute from an empty one, which fails to parse as a length.
        if (attr == "width") width = value, hasWidth = true;
        if (attr == "height") height = value, hasHeight = true;
        if (attr == "viewBox") viewBox = value, hasViewBox = true;
    }
    // Detects a file cut off after its opening tag. This is a plain text search; the content in
    // between is not parsed.
    if (!selfClosing && c.s.find("</" + std::string(qname), c.i) == std::string_view::npos)
        return problem = "truncated SVG file (no closing </" + std::string(qname) + ">)", false;

    float w = 0.f, h = 0.f;
    // Starting as Relative sends an absent side down the same path as a percentage: both fall back
    // to the viewBox.
    LengthResult wr = LengthResult::Relative, hr = LengthResult::Relative;
    if (hasWidth && (wr = ParseLength(width, w)) == LengthResult::Bad)
        return problem = "SVG width \"" + std::string(width) + "\" is not a length", false;
    if (hasHeight && (hr = ParseLength(height, h)) == LengthResult::Bad)
        return problem = "SVG height \"" + std::string(height) + "\" is not a length", false;
    float vb[4] = {0, 0, 0, 0};
    if (hasViewBox && !ParseViewBox(viewBox, vb))
        return problem = "SVG viewBox \"" + std::string(viewBox) + "\" is not four numbers", false;
    // A viewBox that is present must have a positive size, even when width and height alone would
    // settle the result.
    const bool vbOk = hasViewBox && vb[2] > 0.f && vb[3] > 0.f;
    if (hasViewBox && !vbOk) return problem = "SVG viewBox has no positive width and height", false;

    const bool wOk = wr == LengthResult::Ok, hOk = hr == LengthResult::Ok;
    // With width "50", no height and viewBox "0 0 200 100", the height becomes 50 * 100 / 200 =
    // 25.
    if (wOk && hOk) {
        pixelSize = {w, h};
    } else if (vbOk) {
        // A missing side follows the viewBox's aspect ratio.
        if (wOk)
            pixelSize = {w, w * vb[3] / vb[2]};
        else if (hOk)
            pixelSize = {h * vb[2] / vb[3], h};
        else
            pixelSize = {vb[2], vb[3]};
    } else {
        return problem = "SVG root declares no size (width and height, or viewBox)", false;
    }
    // Negated comparisons also refuse NaN, which from_chars can produce and for which `<= 0` would
    // be false.
    if (!(pixelSize.x > 0.f) || !(pixelSize.y > 0.f))
        return problem = "SVG size must be greater than 0", false;
    return true;
}

}  // namespace sv
