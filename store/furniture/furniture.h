#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/money/decimal.h"
#include "platform/serialization/clr_list.h"
#include "store/catalog/purchasable.h"
#include "store/catalog/section.h"
#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"
#include "store/state/game_data.h"

namespace platform {
class BoxCollider;
class Collider;
class Material;
class MeshRenderer;
class Sprite;
} // namespace platform

namespace Velmora::Brimstall {

class PlayerController;

// A placeable, orderable piece of the store. The player holds the interact button on it to
// carry it around on a 0.1 grid, turns it in quarter turns and puts it down where nothing is
// in the way. Every save appends the piece's record to the game data.
class Furniture : public InteractionProperties, public IInteractable, public IPurchasable {
public:
    enum class Direction { North = 0, East = 1, South = 2, West = 3 };

    // IInteractable
    void Interact(PlayerController& by) override;
    void OnFocused() override;
    void OnDefocused() override;
    void OnOutline() override;
    void OffOutline() override;

    // IPurchasable
    const std::string& Name() const override { return name; }
    platform::Sprite* Icon() const override { return icon; }
    platform::Decimal Price() const override { return platform::Decimal(priceInCents) / platform::Decimal(100); }
    int OrderTime() const override { return orderTime; }
    int SkipValue() const override { return 0; }
    Velmora::Brimstall::Section Section() const override { return section; }

    int FurnitureID() const { return furnitureId; }
    bool IsMoving() const { return isMoving; }
    Direction CurrentDirection() const { return currentDirection; }
    // The colliders in the way of the moving piece, once per contact.
    const std::vector<platform::Handle<platform::Collider>>& Others() const { return others; }

    // Gives the piece a falling rigid body; delivered pieces come down this way.
    void ActivatePhysics();
    void RotateLeft();
    void RotateRight();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // The saved record of what the piece holds; none for a piece that holds nothing.
    virtual std::optional<platform::ClrList<ShelfData>> SavedShelves() const { return std::nullopt; }

    // The facing of a world yaw in degrees, 0 up to but excluding 360.
    static Direction GetFacingDirection(float yaw);

    template <class T>
    static void Describe(T& type);

    int furnitureId = 0;
    std::string name;
    platform::Sprite* icon = nullptr;
    int priceInCents = 0;
    int orderTime = 5;
    Velmora::Brimstall::Section section = Velmora::Brimstall::Section::General;
    platform::Handle<platform::MeshRenderer> mainRenderer;
    platform::Material* movingMaterial = nullptr;
    bool IsMoveAble = true;
    // Listed for ordering; licence purchases set it on the catalogue's template.
    bool licence_purchased = false;

protected:
    virtual void SetMovingState(bool moving);
    virtual void Place();

private:
    platform::Routine MoveSequence();
    void HandleOnSave(GameData& data);
    void HandlePlacementIssues();
    bool ShouldIgnoreTrigger(const platform::Collider& other) const;
    void ToggleColor();
    void Turn(int quarterTurns);

    bool isMoving = false;
    Direction currentDirection = Direction::North;
    platform::Handle<PlayerController> player;
    platform::Handle<platform::BoxCollider> col;
    platform::Material* defaultMaterial = nullptr;
    std::vector<platform::Handle<platform::Collider>> others;
};

} // namespace Velmora::Brimstall
