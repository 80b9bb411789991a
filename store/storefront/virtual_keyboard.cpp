/*
 * Edits a text label from on-screen keys and from physical typing. Awake connects the key buttons
 * to Append under their object names and remembers those names; Update turns typed characters into
 * the same names, so both kinds of input end in Append. Open has to name a label before typing can
 * change anything. The text focus is held exactly while the component is enabled, so hiding the
 * layer by Enter or by a tap gives the keys back to the game.
 */
#include "store/storefront/virtual_keyboard.h"

#include <cctype>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

namespace {
constexpr int kDefaultMaxCharacters = 15;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length as the name limit counts it: in 16-bit units, so a character beyond the basic
// plane counts twice.
int Utf16Length(const std::string& text) {
    int length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsContinuation(byte)) continue;
        // A first byte from 0xF0 up starts a four-byte character, which takes two 16-bit units.
        length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// The whole last character: half of one cannot be kept in the label's text.
void DropLastCharacter(std::string& text) {
    // With "AB" and a four-byte character, end goes from 6 to 3 and the erase starts at 2, leaving
    // "AB".
    std::size_t end = text.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    text.erase(end > 0 ? end - 1 : 0);
}

int MaxCharacters() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->StoreNameMaxCharacters() : kDefaultMaxCharacters;
}
} // namespace

void VirtualKeyboard::Awake() {
    for (platform::Button* key : gameObject().GetComponentsInChildren<platform::Button>(true)) {
        const std::string name = key->gameObject().name();
        key->onClick.AddListener(*this, [this, name] { Append(name); });
        keyNames.insert(name);
    }
    if (transform().childCount() > 0) mainPanel = transform().GetChild(0)->gameObject().GetComponent<platform::RectTransform>();
    if (mainPanel) mainPanel->anchoredPosition = {0, 0};
    // A keyboard that starts hidden wakes inside its first opening and must stay shown.
    if (!opening) gameObject().SetActive(false);
}

void VirtualKeyboard::OnEnable() { world().input().FocusText(*this); }

void VirtualKeyboard::OnDisable() { world().input().ReleaseText(*this); }

void VirtualKeyboard::Update() {
    const std::string& typed = platform::Input::inputString();
    // Enter hides the layer in the middle of the text, so visibility is tested before each
    // character and the rest is dropped.
    for (std::size_t at = 0; at < typed.size() && gameObject().activeSelf();) {
        std::size_t end = at + 1;
        while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
        const std::string key = KeyFor(typed.substr(at, end - at));
        if (!key.empty()) Append(key);
        at = end;
    }
}

std::string VirtualKeyboard::KeyFor(const std::string& character) const {
    std::string name = character == "\b"  ? "Back"
                       : character == "\n" ? "Enter"
                       : character == " "  ? "Space"
                                            : character;
    // Only a single byte is capitalised; named keys and longer characters are looked up as they
    // are.
    if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return keyNames.count(name) ? name : std::string();
}

void VirtualKeyboard::Open(platform::Text& label) {
    // SetActive may run Awake, which hides the layer again unless opening is set.
    opening = true;
    gameObject().SetActive(true);
    opening = false;
    tmp = &label;
}

void VirtualKeyboard::OnPointerClick(const platform::PointerEventData& pointer) {
    if (mainPanel && mainPanel->ContainsScreenPoint(pointer.position)) return;
    gameObject().SetActive(false);
}

void VirtualKeyboard::Append(const std::string& input) {
    platform::Text* label = tmp.get();
    if (input == "Enter") {
        gameObject().SetActive(false);
    } else if (label && input == "Back") {
        if (!label->text.empty()) DropLastCharacter(label->text);
    } else if (label && Utf16Length(label->text) < MaxCharacters()) {
        label->text += input == "Space" ? std::string(" ") : input;
    }
    // Played for each key, even one that changed nothing because the label was full, empty or not
    // set.
    PlaySoundEffect(AudioID::Click);
}

template <class T>
void VirtualKeyboard::Describe(T&) {}

BRIM_REGISTER_TYPE(VirtualKeyboard);

} // namespace Velmora::Brimstall
