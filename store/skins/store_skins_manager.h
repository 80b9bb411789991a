#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/skins/skin_category_data.h"

namespace platform {
class Material;
}

namespace Velmora::Brimstall {

class SkinApply;

// The store's skins: a list entry for each, unlocks kept in the preferences, and the preview
// of a skin on its store object through the category's camera, from which it is bought or
// applied.
class StoreSkinsManager : public platform::Component {
public:
    // The first manager created; reads as none once it is gone.
    static inline platform::Handle<StoreSkinsManager> Instace;

    platform::Handle<SkinApply> SkinTestPanel;
    // The skins list.
    platform::Handle<platform::GameObject> UIPanel;
    std::vector<Data2> Store_Data;
    platform::Handle<platform::GameObject> CurrentCamera;
    platform::Handle<UIObjData> Current_Obj;

    void UnlockObj(const Data& skin);
    bool StoreData(const Data& skin) const;
    // Refused, with a warning, when `no` names no category or another category than the skin's.
    void ApplySkin(int no, Data& skin);
    // The preview camera, the preview panel and the skins list, in that order.
    void ToggleSkin_TestPanel(bool IsCamera, bool istrue, bool Uitrue);
    // Every category's selected look again.
    void SetDefaultData();
    void Perfome_task(Data2& category, Data& skin, UIObjData& entry);
    void Toggle_Button(Data& skin);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class T>
    static void Describe(T& type);

private:
    void InitializeData();

    // Materials are shared for the whole run: what texture each had when the store opened, put
    // back when it closes, as the selected looks are not kept either.
    std::vector<std::pair<platform::Material*, std::string>> shippedTextures_;
};

} // namespace Velmora::Brimstall
