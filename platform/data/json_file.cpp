/*
 * Turns JSON text into a document tree while noting keys that are repeated or whose values nest
 * too deep. The parser sends its events to CheckedBuilder, which keeps a stack of the open
 * containers and writes values straight into their place in the tree. Problem keys stay in their
 * object until it closes, then their values move to the document's removed list. ReadJsonFile
 * loads the bytes and hands them to ParseJsonDocument, which fails on a syntax error or on too
 * much depth with no object around it to blame.
 */
#include "platform/data/json_file.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

// Builds the document from the parser's events, as nlohmann's own builder does, but sees what
// that one lets pass silently: repeated keys (it keeps the last) and depth.
class CheckedBuilder {
public:
    explicit CheckedBuilder(JsonDocument& document) : document_(document) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(Json(value)); }
    bool string(Json::string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The test looks at what the object holds so far. In {"a":1,"a":2,"a":3} the second and third
    // "a" both set dropValue, but the set lets only the second raise a note. The first value stays
    // until Close, which is how the third is still recognised.
    bool key(Json::string_t& key) {
        if (skipping_) return true;
        Level& level = levels_.back();
        level.key = key;
        level.dropValue = level.value->contains(key);
        if (level.dropValue && level.dropped.insert(key).second)
            Note(level, "is given more than once in one object; none of its values is used");
        return true;
    }

    // Returning false makes sax_parse return false as well; the position is kept for the error
    // text.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        errorAt_ = position;
        return false;
    }

    std::size_t errorAt() const { return errorAt_; }
    bool tooDeepAtRoot() const { return tooDeepAtRoot_; }

private:
    // One open container. The pointer in value holds while the level is open, because its parent
    // gets no new element until then.
    struct Level {
        Json* value;
        std::string key;
        bool dropValue = false;
        // Keys removed when the object closes.
        std::set<std::string> dropped;
    };

    // Where the next value goes; null when it is to be dropped.
    Json* Slot() {
        if (levels_.empty()) return &document_.root;
        Level& level = levels_.back();
        if (level.value->is_array()) return &level.value->emplace_back();
        if (level.dropValue) return nullptr;
        return &(*level.value)[level.key];
    }

    bool Add(Json value) {
        if (skipping_) return true;
        if (Json* slot = Slot()) *slot = std::move(value);
        return true;
    }

    bool Open(Json::value_t kind) {
        if (skipping_) {
            ++skipping_;
            return true;
        }
        // The root container is level 1, so the 65th nested one is the first refused. This comes
        // before Slot, which would already leave a null element or member behind. The key blamed
        // is the one being filled in the nearest enclosing object, even with arrays in between.
        if (levels_.size() >= kMaxJsonDepth) {
            skipping_ = 1;
            const auto object = std::find_if(levels_.rbegin(), levels_.rend(), [](const Level& l) { return l.value->is_object(); });
            if (object == levels_.rend()) tooDeepAtRoot_ = true;
            else if (object->dropped.insert(object->key).second)
                Note(*object, "holds values nested more than " + std::to_string(kMaxJsonDepth) + " levels deep; it is left out");
            return true;
        }
        Json* slot = Slot();
        if (!slot) {
            // The repeated key's second value: parsed, then dropped whole.
            skipping_ = 1;
            return true;
        }
        *slot = Json(kind);
        levels_.push_back({slot, {}, false, {}});
        return true;
    }

    bool Close() {
        if (skipping_) {
            --skipping_;
            return true;
        }
        Level& level = levels_.back();
        for (const std::string& key : level.dropped) {
            // A value too deep directly under its key was not stored, so the key can be absent
            // here.
            if (!level.value->contains(key)) continue;
            document_.removed.push_back(std::move((*level.value)[key]));
            level.value->erase(key);
        }
        levels_.pop_back();
        return true;
    }

    void Note(const Level& level, std::string problem) {
        // The map key is the address of the object's own storage, not of the Json around it: a
        // growing array moves its Json elements, but their storage stays where it is.
        document_.keyProblems[level.value->get_ptr<const Json::object_t*>()].push_back(
            {level.key, std::move(problem), PathTo(level)});
    }

    std::string PathTo(const Level& target) const {
        std::string path;
        // A key repeated in the first entry of "objects" gives "objects" from the root and "[0]"
        // from the array, so "objects[0]". The open element is the array's last, hence size minus
        // 1.
        for (std::size_t i = 0; i + 1 < levels_.size() && &levels_[i] != &target; ++i) {
            const Level& level = levels_[i];
            if (level.value->is_array()) path += "[" + std::to_string(level.value->size() - 1) + "]";
            else path += (path.empty() ? "" : ".") + level.key;
        }
        return path.empty() ? "the top" : path;
    }

    JsonDocument& document_;
    std::vector<Level> levels_;
    // Number of open containers from the skipped one inwards; 0 means values are being stored.
    // Close brings it back to 0 at the end of the skipped container.
    int skipping_ = 0;
    std::size_t errorAt_ = 0;
    bool tooDeepAtRoot_ = false;
};

std::string LineAndColumn(std::string_view text, std::size_t position) {
    position = std::min(position, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

std::optional<JsonDocument> ParseJsonDocument(std::string_view text, const std::string& name, std::string& error) {
    JsonDocument document;
    CheckedBuilder builder(document);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = name + " is not valid JSON (" + LineAndColumn(text, builder.errorAt()) + ")";
        return std::nullopt;
    }
    if (builder.tooDeepAtRoot()) {
        error = name + " nests more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        return std::nullopt;
    }
    return document;
}

std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, std::string& error) {
    // Binary mode keeps line ends as they are in the file, so error positions match its bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonDocument(text.str(), path.string(), error);
}

} // namespace platform
