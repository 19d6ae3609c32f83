// codigos: the gift code entry. A code from the list runs its reward once per installation
// (the code itself is stored as a key holding "Usado"); each appearance of the entry allows
// four submissions, and the entry removes itself at a submission with none left.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class InputField;
class TextLabel;

struct Codigos {
    std::string Codigo; // compared exactly
    ConfiguredEvent evento;
};

class codigos : public Component {
public:
    Ref<InputField> Codigo;
    // Filled by the scene builder from the catalogue's list of codes.
    std::vector<Codigos> TodosLosCodigos;
    Ref<TextLabel> Intentos;
    std::int32_t intentos = 0;

    void EnviarCodigo();

protected:
    void onCreate() override;
};

} // namespace greenrow
