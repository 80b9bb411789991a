/*
 * Shows the store's name on the board and in the rename panel, sells a new name for premium money
 * and keeps the label's colour in the preferences. Enabling loads colour and name and connects the
 * buttons and the save event; disabling takes those listeners back. ChangeName lets the keyboard
 * edit the panel's label directly and SaveText later reads that label, so the label may hold an
 * unpaid name while boardName holds the last one loaded or paid for. The save handler writes
 * boardName, which keeps an unpaid edit out of the file.
 */
#include "store/storefront/store_title.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/money/decimal.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/storefront/hint_line.h"
#include "store/storefront/virtual_keyboard.h"

namespace Velmora::Brimstall {

namespace {
// These values are both what the preference stores and the index of the mark in SelectedImage, so
// renumbering them would misread picks already stored.
constexpr int kWhite = 1;
constexpr int kBlack = 0;

void Say(const std::string& text, const platform::Color& color) {
    const UIManager* ui = UIManager::Instance.get();
    if (ui && ui->Message()) ui->Message()->Log(text, color, 2);
}

// A saved name wins, even an empty one; the config's default is only for data without a name.
std::string NameOf(const GameData& data) {
    if (data.StoreName) return *data.StoreName;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->DefaultStoreName() : std::string();
}
} // namespace

void StoreTitle::OnEnable() {
    // Without a stored pick the label keeps the colour the scene gave it.
    if (platform::Preferences::HasKey(kColorKey)) {
        const int chosen = platform::Preferences::GetInt(kColorKey);
        Tint(chosen == kWhite);
        SelectSwatch(chosen == kWhite ? kWhite : kBlack);
    }
    // Taken back when disabled, so that enabling again does not pile them up.
    if (WhiteColorButton) whiteToken = WhiteColorButton->onClick.AddListener(*this, [this] {
        Tint(true);
        SelectSwatch(kWhite);
    });
    if (BlackColorButton) blackToken = BlackColorButton->onClick.AddListener(*this, [this] {
        Tint(false);
        SelectSwatch(kBlack);
    });
    DataManager* data = DataManager::Instance.get();
    // The colour buttons are already connected at this point; the name, the price and the save
    // handler are what is left out.
    if (!data) {
        platform::Debug::LogWarning(gameObject().name() + ": no game data to read the store's name from");
        return;
    }
    boardName = NameOf(data->Data());
    if (UIStoreName) UIStoreName->text = boardName;
    if (StoreMainText) StoreMainText->text = boardName;
    if (SaveAmountPrice) SaveAmountPrice->text = std::to_string(PriceNumber);
    // A name typed but not paid for is not saved.
    saveToken = data->OnSave.Subscribe(*this, [this, data] { data->Data().StoreName = boardName; });
}

void StoreTitle::OnDisable() {
    if (WhiteColorButton) WhiteColorButton->onClick.RemoveListener(whiteToken);
    if (BlackColorButton) BlackColorButton->onClick.RemoveListener(blackToken);
    if (DataManager* data = DataManager::Instance.get()) data->OnSave.Unsubscribe(saveToken);
}

void StoreTitle::Tint(bool white) {
    if (UIStoreName) UIStoreName->color = white ? platform::Color::White() : platform::Color::Black();
}

// Clears every mark first, so at most one is lit. An index outside the list lights none but is
// still stored.
void StoreTitle::SelectSwatch(int index) {
    for (const auto& image : SelectedImage) {
        if (image) image->SetEnabled(false);
    }
    if (index >= 0 && index < static_cast<int>(SelectedImage.size()) && SelectedImage[static_cast<std::size_t>(index)])
        SelectedImage[static_cast<std::size_t>(index)]->SetEnabled(true);
    platform::Preferences::SetInt(kColorKey, index);
}

void StoreTitle::ChangeName() {
    if (!UIStoreName) return;
    RealName = UIStoreName->text;
    const UIManager* ui = UIManager::Instance.get();
    if (ui && ui->VirtualKeyboard()) ui->VirtualKeyboard()->Open(*UIStoreName);
    hint_line::Hide();
}

void StoreTitle::SaveText() {
    if (!UIStoreName) return;
    DataManager* data = DataManager::Instance.get();
    const platform::Decimal price(PriceNumber);
    // Having exactly the price is enough: 10 with a price of 10 leaves 0. On refusal neither the
    // label nor boardName changes.
    if (!data || data->PlayerPaidMoney() < price) {
        Say("You don't have enough money!", platform::Color::Red());
        return;
    }
    data->SetPlayerPaidMoney(data->PlayerPaidMoney() - price);
    // boardName has to follow the paid name, or the next save would put the old one back.
    boardName = UIStoreName->text;
    data->Data().StoreName = boardName;
    if (StoreMainText) StoreMainText->text = boardName;
    Say("Store Name Is Change", platform::Color::Green());
}

template <class T>
void StoreTitle::Describe(T& type) {
    type.template Base<InteractionProperties>()
        .Field("UIStoreName", &StoreTitle::UIStoreName)
        .Field("StoreMainText", &StoreTitle::StoreMainText)
        .Field("WhiteColorButton", &StoreTitle::WhiteColorButton)
        .Field("BlackColorButton", &StoreTitle::BlackColorButton)
        .Field("SaveAmountPrice", &StoreTitle::SaveAmountPrice)
        .Field("SelectedImage", &StoreTitle::SelectedImage)
        .Field("PriceNumber", &StoreTitle::PriceNumber)
        .Operation("ChangeName", &StoreTitle::ChangeName)
        .Operation("SaveText", &StoreTitle::SaveText);
}

BRIM_REGISTER_TYPE(StoreTitle);

} // namespace Velmora::Brimstall
