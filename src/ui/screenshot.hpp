// screenshot: a capture tool. While space is held it saves a picture of the game about once
// a second, as "Foto" + number + ".Png" in the pictures folder, never replacing an earlier
// one: the number is the first free one from the count of this run on.
#pragma once

#include "engine/Component.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class screenshot : public Component {
public:
    static std::string fileName(std::int32_t n);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void capture();

    float Re_shot = 0.0f;
    std::int32_t cont = 0;
};

} // namespace greenrow
