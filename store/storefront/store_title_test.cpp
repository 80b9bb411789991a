/*
 * Tests the rename panel and the on-screen keyboard together on the shipped store scene. Names are
 * typed through the real keyboard into the panel's label, then paid for or refused, and the
 * results are read from the label, the board, the game data and the message line. The keyboard
 * tests build on the title's fixture, since ChangeName is how they open the keyboard on a label.
 * They cover its three inputs: direct Append calls, clicks on the key buttons and physical typing.
 */
#include "store/storefront/store_title.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/money/decimal.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/state/data_manager.h"
#include "store/storefront/testing/store_scene.h"
#include "store/storefront/virtual_keyboard.h"

namespace Velmora::Brimstall {
namespace {

struct StoreTitleTest : testing::StoreScene {
    // The preference outlives the scene, so a pick made in one test would tint the label in the
    // next.
    ~StoreTitleTest() override { platform::Preferences::DeleteKey(StoreTitle::kColorKey); }
    StoreTitle& title = At<StoreTitle>("Store Name Panel");
    DataManager& data = *DataManager::Instance;
    std::string Line() { return UIManager::Instance->message->gameObject().GetComponentInChildren<platform::Text>()->text; }
    // Goes straight to Append, past the mapping of physical keys, so letters have to be given as
    // capitals. One call is made for each byte, which suits ASCII only.
    void Type(const std::string& keys) {
        for (const char c : keys) UIManager::Instance->VirtualKeyboard()->Append(std::string(1, c));
    }
};

TEST_F(StoreTitleTest, BothLabelsShowTheSavedNameAndThePriceIsPlainDigits) {
    EXPECT_EQ(title.UIStoreName->text, "AWESOME MART");
    EXPECT_EQ(title.StoreMainText->text, "AWESOME MART");
    EXPECT_EQ(title.SaveAmountPrice->text, "10");
}

TEST_F(StoreTitleTest, ARenameCostsItsPriceAndIsRefusedWithoutIt) {
    struct Case {
        const char* money;
        const char* line;
        const char* left;
        const char* board;
    };
    // The refused case comes first, because the paid one changes the board that both cases check.
    for (const Case& c : {Case{"9", "<color=#FF0000FF>You don't have enough money!", "9", "AWESOME MART"},
                          Case{"10", "<color=#00FF00FF>Store Name Is Change", "0", "AWESOMEB"}}) {
        SCOPED_TRACE(c.money);
        data.SetPlayerPaidMoney(*platform::Decimal::Parse(c.money));
        title.UIStoreName->text = "AWESOME MART";
        title.ChangeName();
        EXPECT_EQ(title.RealName, "AWESOME MART");
        // Five presses take " MART" off the twelve characters, leaving "AWESOME", and the B then
        // makes "AWESOMEB".
        for (int i = 0; i < 5; ++i) UIManager::Instance->VirtualKeyboard()->Append("Back");
        Type("B");
        title.SaveText();
        EXPECT_EQ(Line(), c.line);
        EXPECT_EQ(data.PlayerPaidMoney(), *platform::Decimal::Parse(c.left));
        EXPECT_EQ(title.StoreMainText->text, c.board);
        EXPECT_EQ(data.Data().StoreName, c.board);
    }
}

TEST_F(StoreTitleTest, ANameTypedButNotPaidForIsNotSaved) {
    data.SetPlayerPaidMoney(0);
    title.ChangeName();
    Type("X");
    title.SaveText();
    EXPECT_EQ(title.UIStoreName->text, "AWESOME MARTX") << "the refused edit stays in the label";
    // Raising the event runs the title's save handler, which writes the last name loaded or paid
    // for into the data.
    data.OnSave.Raise();
    EXPECT_EQ(data.Data().StoreName, "AWESOME MART");
}

TEST_F(StoreTitleTest, PickingBlackTintsTheLabelAndIsKeptForTheNextStore) {
    EXPECT_EQ(title.UIStoreName->color, platform::Color::White()) << "no tint before a first pick";
    title.BlackColorButton->onClick.Invoke();
    // The fallback of -1 keeps a missing key from passing as black, which is 0.
    EXPECT_EQ(platform::Preferences::GetInt(StoreTitle::kColorKey, -1), 0);
    EXPECT_EQ(title.UIStoreName->color, platform::Color::Black());
    EXPECT_TRUE(title.SelectedImage[0]->enabled());
    EXPECT_FALSE(title.SelectedImage[1]->enabled());

    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    // The reload brings a new panel, so it is looked up again; title still refers to the one from
    // the first load.
    StoreTitle& next = At<StoreTitle>("Store Name Panel");
    EXPECT_EQ(next.UIStoreName->color, platform::Color::Black());
    EXPECT_TRUE(next.SelectedImage[0]->enabled());
    EXPECT_FALSE(next.SelectedImage[1]->enabled());
}

TEST_F(StoreTitleTest, ReEnablingDoesNotPileUpListeners) {
    // The scene's start has already enabled the panel, so this count includes its own listener.
    const std::size_t before = title.WhiteColorButton->onClick.runtimeListenerCount();
    title.SetEnabled(false);
    title.SetEnabled(true);
    EXPECT_EQ(title.WhiteColorButton->onClick.runtimeListenerCount(), before);
}

// The keyboard

struct VirtualKeyboardTest : StoreTitleTest {
    VirtualKeyboard& keyboard = *UIManager::Instance->VirtualKeyboard();
    bool Shown() { return keyboard.gameObject().activeInHierarchy(); }
};

TEST_F(VirtualKeyboardTest, KeysTypeUpToTheLimitAndEveryKeyClicks) {
    EXPECT_FALSE(Shown()) << "hidden at start";
    title.UIStoreName->text = "";
    title.ChangeName();
    ASSERT_TRUE(Shown());
    keyboard.Append("Back");
    EXPECT_EQ(title.UIStoreName->text, "");
    EXPECT_EQ(Played("Click"), 1) << "Back on an empty label only clicks";

    // The clicks add up to 18: one for Back, seven letters, the space and nine more letters.
    // Seven, one and seven characters fill the 15, so O and P click without being typed.
    Type("ABCDEFG");
    keyboard.Append("Space");
    Type("HIJKLMNOP");
    EXPECT_EQ(title.UIStoreName->text, "ABCDEFG HIJKLMN") << "15 characters at most";
    EXPECT_EQ(Played("Click"), 18);
    keyboard.Append("Back");
    EXPECT_EQ(title.UIStoreName->text, "ABCDEFG HIJKLM");
    keyboard.Append("Enter");
    EXPECT_FALSE(Shown());
}

TEST_F(VirtualKeyboardTest, TheKeyButtonsTypeTheirNamesAndATapBesideThePanelClosesIt) {
    // The tap further down is given in pixels, so the screen size has to be fixed.
    const platform::testing::ScreenSizeScope screen({1920, 1080});
    title.UIStoreName->text = "";
    title.ChangeName();
    ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "Keyboard/Panel/Q")));
    ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "Keyboard/Panel/Space")));
    EXPECT_EQ(title.UIStoreName->text, "Q ");
    EXPECT_TRUE(Shown()) << "keys do not reach the layer";
    platform::testing::TapAt(world.world(), {960, 1000});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(title.UIStoreName->text, "Q ") << "the edit stays as typed";
}

TEST_F(VirtualKeyboardTest, BackRemovesAWholeCharacterBeyondTheBasicPlane) {
    // The last character is one lead byte and three continuation bytes; all four have to go with a
    // single Back.
    title.UIStoreName->text = "AB\xF0\x9F\x8D\x8E";
    title.ChangeName();
    keyboard.Append("Back");
    EXPECT_EQ(title.UIStoreName->text, "AB");
}

TEST_F(VirtualKeyboardTest, ThePhysicalKeysTypeWhileItIsShownAndThePlayerStaysPut) {
    PlayerController& player = *PlayerController::Instance;
    EXPECT_FALSE(world.input().textFocused()) << "not before the name is to be changed";
    title.UIStoreName->text = "";
    title.ChangeName();
    EXPECT_TRUE(world.input().textFocused());
    // A walking key still held as the typing begins.
    world.input().SetAxis("Vertical", 1);
    const platform::Vector3 start = player.transform().position();
    // Letters press their capitals; what no key types (a tag's brackets, a letter the keyboard
    // lacks) is not typed.
    world.input().TypeText("shop<i>\b 24\xC3\xA4");
    // The step lets Update read the text. Nine characters press a key: s, h, o, p, i, the
    // backspace that removes the I, the space, 2 and 4.
    world.Step();
    EXPECT_EQ(title.UIStoreName->text, "SHOP 24");
    EXPECT_EQ(Played("Click"), 9);
    world.Step(20);
    EXPECT_LT(glm::distance(player.transform().position(), start), 0.01f) << "no walking while typing";

    world.input().TypeText("x\ny");
    world.Step();
    EXPECT_EQ(title.UIStoreName->text, "SHOP 24X") << "Enter closes it; what follows is not typed";
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(world.input().textFocused());
    // The axis has been held at 1 all along, so walking resumes without a new key press.
    world.Step(20);
    EXPECT_GT(glm::distance(player.transform().position(), start), 1.0f) << "walks once the keys are the game's again";
}

} // namespace
} // namespace Velmora::Brimstall
