// Items: one entry of the item list: a kind's harvest item count, price and picture.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

namespace greenrow {

class AllItem;
class Image;
class TextLabel;

class Items : public Component {
public:
    Ref<TextLabel> Cant_T;
    Ref<TextLabel> PrecioVenta;
    std::int32_t ID_Item = 0;
    Ref<Image> item_Image;
    Ref<AllItem> Dateitem; // found at creation

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void showCount();
};

} // namespace greenrow
