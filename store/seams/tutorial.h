#pragma once

#include <array>
#include <string_view>

namespace Velmora::Brimstall {

// The preference the tutorial sets once it is done; the tutorial runs while it is absent.
inline constexpr const char* kTutorialCompletedKey = "TutorialCompleted";

// The store actions the tutorial's tasks wait for, by the names the task records use.
namespace milestone {
inline constexpr std::string_view kWalked = "Walked";
inline constexpr std::string_view kPlaceReached = "Place Reached";
inline constexpr std::string_view kComputerOpened = "Computer Opened";
inline constexpr std::string_view kAddedToCart = "Added To Cart";
inline constexpr std::string_view kOrderPlaced = "Order Placed";
inline constexpr std::string_view kComputerLeft = "Computer Left";
inline constexpr std::string_view kBoxPickedUp = "Box Picked Up";
inline constexpr std::string_view kBoxEmptied = "Box Emptied";
inline constexpr std::string_view kBoxThrown = "Box Thrown";
inline constexpr std::string_view kPriceSet = "Price Set";
inline constexpr std::string_view kStoreOpened = "Store Opened";
inline constexpr std::string_view kCounterTaken = "Counter Taken";
inline constexpr std::string_view kCustomerServed = "Customer Served";

inline constexpr std::array kAll{kWalked,       kPlaceReached, kComputerOpened, kAddedToCart, kOrderPlaced,
                                 kComputerLeft, kBoxPickedUp,  kBoxEmptied,     kBoxThrown,   kPriceSet,
                                 kStoreOpened,  kCounterTaken, kCustomerServed};
bool Known(std::string_view name);
} // namespace milestone

bool TutorialRunning();
// A store milestone of the tutorial: handed to the registered task list while the tutorial
// runs, which completes its current task if that task waits for it; otherwise nothing.
void CompleteTutorialTask(std::string_view milestone);

} // namespace Velmora::Brimstall
