#pragma once

#include "store/storefront/store_sign.h"

namespace platform {
class Text;
}

// A store sign with one more label, which nothing reads; it behaves as the sign does.
class ShopSts : public Velmora::Brimstall::StoreSign {
public:
    platform::Handle<platform::Text> StsText;

    template <class T>
    static void Describe(T& type);
};
