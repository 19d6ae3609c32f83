// Delete_Date: erases the whole save, so the next start of the scene is a first start.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class Delete_Date : public Component {
public:
    // Running components keep their fields and recreate missing keys on their own.
    void Deleteall();
};

} // namespace greenrow
