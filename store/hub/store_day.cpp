// The store's day: spawning customers, the checkout line, closing time, the summary and the night.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "store/audio/audio_manager.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/customer.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/day/time_manager.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {

namespace {
// With the gap below, a full batch takes 16 seconds, as the wait also follows the last customer.
constexpr int kBatchSize = 8;
constexpr float kSpawnGap = 2;
// Close enough to the street point to count as gone: leavers need not stand still on it.
constexpr float kExitReach = 1;

// Sweeps out handles to destroyed customers as well, so the lists shrink even if someone vanished
// without leaving properly.
void Remove(std::vector<platform::Handle<Customer>>& list, const Customer& customer) {
    std::erase_if(list, [&](const auto& c) { return !c || c.get() == &customer; });
}
} // namespace

// Without a clock the store counts as closed.
bool StoreManager::IsOpenTime() const {
    const TimeManager* clock = TimeManager::Instance.get();
    return clock && openTime.IsWithinRange(clock->TotalMinutes());
}

void StoreManager::Update() {
    // Without a clock the store has no day to end.
    if (isTodayEnded || !TimeManager::Instance) return;
    if (!IsOpenTime()) {
        // EndDay sets isTodayEnded, which keeps later frames from starting it a second time.
        StartCoroutine(EndDay());
        return;
    }
    if (DayNightIcon) DayNightIcon->sprite = DayImage;
    if (DayNightIconBar) DayNightIconBar->color = platform::Color::Green();
}

void StoreManager::StartSpawning() {
    // The stored handle allows one spawning routine at a time. EndDay clears it, and only then can
    // RestartDay start another.
    if (!spawnCustomerCoroutine) spawnCustomerCoroutine = StartCoroutine(SpawnCustomer());
}

bool StoreManager::HasRoomForCustomer() {
    // Destroyed customers are dropped before counting, or they would take up room in the store for
    // good.
    std::erase_if(customers, [](const auto& c) { return !c; });
    return static_cast<int>(customers.size()) < maxCustomers();
}

// Has no end of its own and runs until EndDay stops it. Each pass waits first, so nobody comes in
// at the very moment of opening.
platform::Routine StoreManager::SpawnCustomer() {
    for (;;) {
        const GameConfig* config = GameConfig::Instance();
        co_await platform::WaitForSeconds{config ? config->GetRandomSpawnTime() : 10.0f};
        if (!isOpen || !HasRoomForCustomer() || TotalSheilfNumbers() == 0) continue;
        if (customerPrefabs.empty() || spawnPoints.empty()) {
            platform::Debug::LogWarning("The store has no customer templates or no spawn points: nobody comes in");
            continue;
        }
        // A closed sign or a full store ends the batch: nobody walks into a closed or full store.
        for (int i = 0; i < kBatchSize && isOpen && HasRoomForCustomer(); ++i) {
            SpawnOneCustomer();
            co_await platform::WaitForSeconds{kSpawnGap};
        }
    }
}

void StoreManager::SpawnOneCustomer() {
    auto& random = world().random();
    const Customer* prefab = customerPrefabs[random.Range(0, static_cast<int>(customerPrefabs.size()))].get();
    const platform::GameObject* point = spawnPoints[random.Range(0, static_cast<int>(spawnPoints.size()))].get();
    // An empty entry in either list costs one turn of the batch; the loop goes on after its usual
    // gap.
    if (!prefab || !point) return;
    platform::GameObject* spawned =
        world().Instantiate(prefab->gameObject(), point->transform().position(), point->transform().rotation());
    Customer* customer = spawned ? spawned->GetComponent<Customer>() : nullptr;
    if (!customer) return;
    customers.emplace_back(customer);
    // The summary's first line counts the people who came in.
    DataManager* data = DataManager::Instance.get();
    if (data && data->Data().CurrentSummary) data->Data().CurrentSummary->TotalCustomers += 1;
}

// Safe to ask repeatedly: a customer already in line keeps the place, a new one joins at the end.
// Behind two others the index is 2 and becomes 1 once someone ahead has left.
StoreManager::QueuePlace StoreManager::GetQueueNumber(Customer& customer) {
    std::erase_if(liningCustomers, [](const auto& c) { return !c; });
    auto found = std::find_if(liningCustomers.begin(), liningCustomers.end(), [&](const auto& c) { return c.get() == &customer; });
    // The insertion may move the list in memory, so the iterator it returns replaces the old one
    // before the index is worked out.
    if (found == liningCustomers.end()) found = liningCustomers.emplace(liningCustomers.end(), &customer);
    QueuePlace place;
    place.index = static_cast<int>(found - liningCustomers.begin());
    if (checkoutCounter) place.position = checkoutCounter->GetQueuePosition(place.index, place.lookDirection);
    else place.position = customer.transform().position();
    return place;
}

platform::Routine StoreManager::Checkout(Customer& customer) {
    if (checkoutCounter) {
        co_await checkoutCounter->PlaceProducts(customer);
        // The counter may be removed during checkout, and the wait must then end too, or the
        // customer would stand there for ever.
        co_await platform::WaitUntil{[this] { return !checkoutCounter || checkoutCounter->CurrentState() == CheckoutCounter::State::Standby; }};
    }
    co_await CustomerLeave(customer);
}

// Taken off both lists before the walk to the street. The line moves up and a place in the store
// is free at once, and EndDay does not wait for people who are already on their way out.
platform::Routine StoreManager::CustomerLeave(Customer& customer) {
    Remove(liningCustomers, customer);
    Remove(customers, customer);
    if (!spawnPoints.empty()) {
        const platform::GameObject* point = spawnPoints[world().random().Range(0, static_cast<int>(spawnPoints.size()))].get();
        if (point) co_await customer.MoveTo(point->transform().position(), kExitReach);
    }
    // Destroyed last, since the walk above still uses the customer; without a spawn point it
    // happens right away.
    world().Destroy(&customer.gameObject());
}

void StoreManager::AskCustomersToLeave() {
    // A copy, because a customer who leaves is erased from the customers list, which would break a
    // loop running over it.
    const std::vector<platform::Handle<Customer>> present = customers;
    for (const auto& customer : present) {
        if (customer) customer->AskToLeave();
    }
}

// Closes the day in order: stop the clock and the spawning, send everyone out, and only when the
// store is empty show the summary. The next day starts from OnSummaryContinued.
platform::Routine StoreManager::EndDay() {
    if (DayNightIcon) DayNightIcon->sprite = NightImage;
    if (DayNightIconBar) DayNightIconBar->color = platform::Color::Red();
    isTodayEnded = true;
    DataManager* data = DataManager::Instance.get();
    // Remembered so that SkipToNextDay can tell whether the day number has moved on since closing.
    if (data) lastTotalDays = data->Data().TotalDays;
    // The clock stands still until the summary is dismissed, however long the last customers take.
    if (TimeManager* clock = TimeManager::Instance.get()) clock->AllowTimeUpdate = false;
    if (spawnCustomerCoroutine) StopCoroutine(spawnCustomerCoroutine);
    spawnCustomerCoroutine = {};
    AskCustomersToLeave();
    co_await platform::WaitUntil{[this] {
        std::erase_if(customers, [](const auto& c) { return !c; });
        return customers.empty();
    }};
    if (checkoutCounter && checkoutCounter->HasCashier()) checkoutCounter->SetHasCashier(false);
    const UIManager* hud = UIManager::Instance.get();
    if (hud && hud->hireMannagerButton) hud->hireMannagerButton->interactable = true;
    if (hud && hud->summaryScreen && data) {
        // A save without a summary shows an empty day rather than none.
        if (!data->Data().CurrentSummary) data->Data().CurrentSummary = SummaryData(data->PlayerMoney());
        hud->summaryScreen->Show(*data->Data().CurrentSummary, [this](bool skip) { OnSummaryContinued(skip); });
    }
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->StopBGM();
        const GameConfig* config = GameConfig::Instance();
        audio->PlayNightBGM(config ? config->NightBackgroundMusic() : nullptr, true, true);
    }
}

// The clock runs again on both paths. The dialog's path depends on it, since its wait also ends
// when opening time comes round.
void StoreManager::OnSummaryContinued(bool skip) {
    if (skip) SkipToNextDay();
    else StartCoroutine(ShowSkipDialog());
    if (TimeManager* clock = TimeManager::Instance.get()) clock->AllowTimeUpdate = true;
}

platform::Routine StoreManager::ShowSkipDialog() {
    // Reset before the dialog is shown; a yes left from an earlier night would end the wait at
    // once.
    skipConfirmed = false;
    const UIManager* hud = UIManager::Instance.get();
    SkipDialog* dialog = hud ? hud->skipDialog.get() : nullptr;
    if (dialog) dialog->Show([this] { skipConfirmed = true; });
    co_await platform::WaitUntil{[this] { return skipConfirmed || IsOpenTime(); }};
    if (skipConfirmed) {
        SkipToNextDay();
        co_return;
    }
    if (hud && hud->skipDialog) hud->skipDialog->Hide();
    // Opening time arrived by itself, so neither the clock nor the day number is touched here.
    RestartDay();
}

void StoreManager::SkipToNextDay() {
    DataManager* data = DataManager::Instance.get();
    TimeManager* clock = TimeManager::Instance.get();
    // Only an evening skip starts a new day number: after midnight the clock has counted it
    // already, and so has a game saved after midnight that is reloaded at night.
    const int closing = openTime.EndHour * 60 + openTime.EndMinute;
    const int opening = openTime.StartHour * 60 + openTime.StartMinute;
    // With hours from 8:00 to 21:00, closing is 1260: at 21:30 the clock reads 1290 and the skip
    // adds a day, while at 1:00 it reads 60 and adds none. A store open from 10:00 to 2:00 closes
    // after midnight, so the first comparison rules it out.
    const bool beforeMidnight = clock && closing > opening && clock->TotalMinutes() >= closing;
    if (data && lastTotalDays == data->Data().TotalDays && beforeMidnight) data->Data().TotalDays = lastTotalDays + 1;
    // The clock has to be back in opening hours before RestartDay clears isTodayEnded, or the next
    // Update would end the new day straight away.
    if (clock) clock->SetTime(openTime.StartHour, openTime.StartMinute);
    RestartDay();
}

// Both ways into a new day meet here. The fresh summary starts from the money in hand, so
// yesterday's figures do not carry over.
void StoreManager::RestartDay() {
    isTodayEnded = false;
    if (DataManager* data = DataManager::Instance.get()) data->Data().CurrentSummary = SummaryData(data->PlayerMoney());
    StartSpawning();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBGM(backgroundMusic, true, true);
}

} // namespace Velmora::Brimstall
