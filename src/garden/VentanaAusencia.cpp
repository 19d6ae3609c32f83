// VentanaAusencia: the events of each pot's absence, their texts in both languages, and
// showing the window at start.
#include "garden/VentanaAusencia.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/UiRect.hpp"
#include "garden/AllPlants.hpp"
#include "garden/AvisoMacetas.hpp"
#include "garden/ControlMacetas.hpp"
#include "garden/DateMacetas.hpp"
#include "garden/HoraDelDia.hpp"
#include "garden/Planta.hpp"
#include "state/Keys.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <algorithm>
#include <functional>
#include <optional>

namespace greenrow {

namespace {

// The first second of (0, e] at which `crossed` holds, which holds at e; the rules are
// straight lines in time, so halving finds it.
std::int32_t firstSecond(std::int32_t e, const std::function<bool(std::int32_t)>& crossed) {
    std::int32_t lo = 0; // not crossed (the caller checks at the save)
    std::int32_t hi = e; // crossed
    // The crossing stays in (lo, hi], so the loop ends with the two a second apart and hi the
    // answer. With e = 10 and a crossing at 7: mid 5 moves lo to 5, mid 7 moves hi to 7, mid 6
    // moves lo to 6, and 7 is returned. With e = 1 the loop does not run and 1 is the answer.
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        (crossed(mid) ? hi : lo) = mid;
    }
    return hi;
}

std::string sucesoTexto(VentanaAusencia::Suceso s, bool es) {
    switch (s) {
    case VentanaAusencia::Suceso::Madura:
        return es ? "lista" : "ripe";
    case VentanaAusencia::Suceso::SinAgua:
        return es ? "sin agua" : "ran dry";
    case VentanaAusencia::Suceso::Marchita:
        return es ? "se marchitó" : "withered";
    }
    return {};
}

} // namespace

// Takes the newest save time among the readable records, empty pots included, since one old record
// says nothing about when the game last ran.
std::int32_t VentanaAusencia::SegundosCerrado(const SaveStore& store, std::int32_t macetas,
                                              const CalendarTime& now) {
    std::optional<CalendarTime> latest;
    for (std::int32_t i = 0; i < macetas; ++i) {
        const std::string key = keys::macetaNumero(i);
        if (!store.hasKey(key))
            continue;
        if (const auto m = Maceta::fromText(store.getString(key)))
            if (!latest || m->HoraGuardado > *latest)
                latest = m->HoraGuardado;
    }
    return latest ? Planta::SegundosAusente(now, *latest) : 0;
}

// Works on the stored text alone, so it needs no live plants. Each pot goes through the same
// steps: read the record, find when it withered, collect the other events up to then, sort them.
std::vector<VentanaAusencia::MacetaAusente> VentanaAusencia::Ausencia(const SaveStore& store,
                                                                      const AllPlants& plantas,
                                                                      std::int32_t macetas,
                                                                      const CalendarTime& now) {
    std::vector<MacetaAusente> out;
    for (std::int32_t i = 0; i < macetas; ++i) {
        const std::string key = keys::macetaNumero(i);
        if (!store.hasKey(key))
            continue;
        const std::optional<Maceta> m = Maceta::fromText(store.getString(key));
        const Planta* kind = m && !m->Vacio ? plantas.templatePlanta(m->IdPlant) : nullptr;
        // Also empty when the kind is unknown, so past the next check both m and kind can be
        // dereferenced.
        const std::optional<CalendarTime> fin =
            kind != nullptr ? CalendarTime::parse(m->FechaFin) : std::nullopt;
        if (!fin)
            continue; // empty, or a record the restore would not read either
        const CalendarTime saved = m->HoraGuardado;
        // Counted from this pot's own save, so it can be longer than the time SegundosCerrado
        // gives, which uses the latest save of all pots.
        const std::int32_t e = Planta::SegundosAusente(now, saved);
        MacetaAusente pot{i, m->IdPlant, {}};

        // Withering and running dry by the restore's rule, at the second it first holds.
        std::optional<CalendarTime> withered;
        // The limit is 1, not 0: a plant saved with 61 life and losing 0.5 a second withers at
        // second 120.
        const auto dead = [&](std::int32_t s) {
            return Planta::VidaTrasAusencia(m->Vida, m->FactoMultVida, s) <= 1.0f;
        };
        if (dead(0))
            continue; // withered before it was saved: nothing new can happen to it
        if (e > 0 && dead(e))
            withered = saved.addSeconds(firstSecond(e, dead));
        const auto dry = [&](std::int32_t s) {
            return Planta::AguaTrasAusencia(m->Agua, kind->VelConsumoAgua, s) <= 0.0f;
        };
        // A pot already dry when saved gets no event. The checks at 0 and at e are also what
        // firstSecond needs to find a crossing between them.
        if (e > 0 && !dry(0) && dry(e))
            pot.Eventos.push_back({Suceso::SinAgua, saved.addSeconds(firstSecond(e, dry))});
        // Ripe at its end time, unless it had withered by then.
        if (*fin > saved && *fin <= now && (!withered || *fin < *withered))
            pot.Eventos.push_back({Suceso::Madura, *fin});
        if (withered)
            pot.Eventos.push_back({Suceso::Marchita, *withered});

        // Stable, so events at the same time keep the order they were added in: dry, ripe,
        // withered. Withering must stay last among equals.
        std::stable_sort(pot.Eventos.begin(), pot.Eventos.end(),
                         [](const Evento& a, const Evento& b) { return a.cuando < b.cuando; });
        // Only running dry can still be later than the withering here, as ripening was checked
        // above. One at the very same time is kept.
        if (withered)
            std::erase_if(pot.Eventos, [&](const Evento& ev) { return ev.cuando > *withered; });
        if (!pot.Eventos.empty())
            out.push_back(std::move(pot));
    }
    return out;
}

std::string VentanaAusencia::linea(const MacetaAusente& m, bool es) const {
    // A negative id turns into a huge unsigned value, fails the bounds check below and leaves the
    // line without a plant name.
    const auto id = static_cast<std::size_t>(m.IdPlant);
    // The player counts pots from 1; the records keep their ids.
    std::string out = es ? "Maceta " : "Pot ";
    // Widened before adding 1, so the largest 32-bit id does not overflow.
    out += text::formatInt(std::int64_t{m.IdMaceta} + 1);
    if (id < Nombres.size()) {
        out += ", ";
        out += es ? Nombres[id].es : Nombres[id].en;
    }
    out += ":";
    const CalendarTime now = services().clock->now();
    for (std::size_t i = 0; i < m.Eventos.size(); ++i) {
        out += i == 0 ? " " : ", ";
        out += sucesoTexto(m.Eventos[i].que, es);
        out += " ";
        out += horaDelDia(m.Eventos[i].cuando, now, es);
    }
    return out;
}

void VentanaAusencia::onCreate() {
    SceneObject* lista = scene().findWithTag(tags::kListaDePlantas);
    const AllPlants* plantas = lista != nullptr ? lista->getComponent<AllPlants>() : nullptr;
    const SaveStore& store = *services().store;
    const CalendarTime now = services().clock->now();
    // Exactly MinimoAusente seconds still counts as short: with 60, the window needs at least 61.
    if (plantas == nullptr || SegundosCerrado(store, NumeroDeMacetas, now) <= MinimoAusente)
        return;
    Mostrar(Ausencia(store, *plantas, NumeroDeMacetas, now));
}

// Can run more than once in a session, at the start and after each long shop stay, so it sets
// every line, the "more" line and the box height anew instead of relying on their earlier state.
void VentanaAusencia::Mostrar(const std::vector<MacetaAusente>& pots) {
    if (pots.empty())
        return;
    for (std::size_t i = 0; i < Lineas.size(); ++i) {
        DoubleLenguageText* line = Lineas[i].get();
        if (line == nullptr)
            continue;
        line->object().setActive(i < pots.size());
        if (i < pots.size()) {
            line->Español = linea(pots[i], true);
            line->Ingles = linea(pots[i], false);
        }
    }
    if (DoubleLenguageText* mas = Mas.get()) {
        // Compared before subtracting because the sizes are unsigned. Seven pots on five lines
        // leave 2, for "and 2 more pots".
        const std::size_t rest = pots.size() > Lineas.size() ? pots.size() - Lineas.size() : 0;
        mas->object().setActive(rest > 0);
        const std::string n = text::formatInt(static_cast<std::int64_t>(rest));
        mas->Español = "y " + n + (rest == 1 ? " maceta más" : " macetas más");
        mas->Ingles = "and " + n + (rest == 1 ? " more pot" : " more pots");
    }
    if (UiRect* caja = Caja.get()) {
        // The comparison adds 1 for the "more" line: seven pots on five lines make the box six
        // lines tall.
        const std::size_t shown =
            std::min(pots.size(), Lineas.size()) + (pots.size() > Lineas.size());
        caja->size.y = AltoBase + AltoLinea * static_cast<float>(shown);
    }
    if (SceneObject* v = Ventana.get())
        v->setActive(true);
}

void VentanaAusencia::onFrame() {
    vigilarTienda();
}

// Compares this frame with the last to find the start and end of a stay. The end is handled before
// the pots are looked at, so the window tells what was seen up to the last frame in the shop.
void VentanaAusencia::vigilarTienda() {
    const SceneObject* tienda = Tienda.get();
    const ControlMacetas* row = Fila.get();
    // Being in the shop implies row is set, which the pot loop below relies on.
    const bool enTienda = tienda != nullptr && row != nullptr && tienda->activeInHierarchy();
    const CalendarTime now = services().clock->now();
    if (enTienda && !enTienda_) {
        entrada_ = now;
        vigiladas_.clear();
    }
    if (!enTienda && enTienda_) {
        std::vector<MacetaAusente> pots;
        for (Vigilada& v : vigiladas_)
            if (!v.cambios.Eventos.empty())
                pots.push_back(std::move(v.cambios));
        // Emptied after a short stay too, whose events are dropped untold.
        vigiladas_.clear();
        if (Planta::SegundosAusente(now, entrada_) > MinimoAusente)
            Mostrar(pots);
    }
    // Updated after both comparisons but before the early return; otherwise leaving would be
    // detected again on every frame.
    enTienda_ = enTienda;
    if (!enTienda)
        return;

    // A negative count is raised to 0 before the cast, which would otherwise make it huge, and the
    // row's size caps it.
    const std::size_t owned =
        std::min(row->Macetas.size(), static_cast<std::size_t>(std::max(row->NumMacetas, 0)));
    for (std::size_t i = 0; i < owned; ++i) {
        const DateMacetas* pot = row->Macetas[i].get();
        if (pot == nullptr)
            continue;
        Planta* p = pot->livePlant();
        const AvisoMaceta aviso = AvisoMacetas::avisoDe(p);
        // Ripe and withered come from one aviso value, so they are never both true in a frame.
        const bool lista = aviso == AvisoMaceta::Lista;
        const bool seca = p != nullptr && p->NivelAgua <= 0.0f;
        const bool marchita = aviso == AvisoMaceta::Marchita;
        // The list grows as needed, so a pot that becomes owned during the stay gets an entry too.
        if (i >= vigiladas_.size())
            vigiladas_.resize(i + 1);
        Vigilada& v = vigiladas_[i];
        // A replaced plant also lands here, and the events gathered for the former one are
        // discarded with its entry.
        if (v.planta.get() != p) {
            // Seen first now (at the stay's start, or planted as the stay began): what it
            // is now is where the stay starts from.
            v = {Ref<Planta>(p),
                 lista,
                 seca,
                 marchita,
                 {pot->IdMaceta, p != nullptr ? p->ID : 0, {}}};
            continue;
        }
        if (p == nullptr || v.marchita)
            continue; // nothing new happens to a withered plant
        if (seca && !v.seca)
            v.cambios.Eventos.push_back({Suceso::SinAgua, now});
        if (lista && !v.lista)
            v.cambios.Eventos.push_back({Suceso::Madura, now});
        // No check against the earlier state is needed: an entry already withered was skipped
        // above.
        if (marchita)
            v.cambios.Eventos.push_back({Suceso::Marchita, now});
        // Ripe and dry stay set once seen, so a plant that is watered and dries out again in the
        // same stay is told only once.
        v.lista = v.lista || lista;
        v.seca = v.seca || seca;
        v.marchita = marchita;
    }
}

void VentanaAusencia::Cerrar() {
    if (SceneObject* v = Ventana.get())
        v->setActive(false);
}

} // namespace greenrow
