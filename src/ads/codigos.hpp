// codigos: the gift code entry. A code from the list runs its reward once per installation
// (the code itself is stored as a key holding "Usado"); each appearance of the entry allows
// four submissions, and the entry removes itself at a submission with none left. Each
// submission is answered in words: what a good code gave, or that the code is wrong or used
// and how many tries are left.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class DoubleLenguageText;
class InputField;
class TextLabel;

struct Codigos {
    std::string Codigo; // compared exactly
    ConfiguredEvent evento;
    // What the reward gives, in words ("+300 monedas", "+300 coins").
    std::string RegaloEspañol;
    std::string RegaloIngles;
};

class codigos : public Component {
public:
    Ref<InputField> Codigo;
    // Filled by the scene builder from the catalogue's list of codes.
    std::vector<Codigos> TodosLosCodigos;
    Ref<TextLabel> Intentos;
    std::int32_t intentos = 0;
    // The answer to the last submission; none: only the attempts label changes.
    Ref<DoubleLenguageText> Mensaje;

    void EnviarCodigo();

protected:
    void onCreate() override;

private:
    enum class Answer { Redeemed, Used, Wrong };
    void answer(Answer kind, const Codigos* redeemed);
};

} // namespace greenrow
