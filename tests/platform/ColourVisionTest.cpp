// Every state the interface tells by colour stays apart for players who see colours
// differently: each pair of states of a control (a need badge's ripe, thirsty and withered;
// a locked and an open list entry; a button that can and cannot be pressed) is drawn,
// passed through simulated deuteranopia, protanopia and tritanopia, and compared where the
// control is. A pair that differs only in hue runs together under one of them. The care
// bars keep an icon each beside their colour.
#include "ScreenShot.hpp"
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace greenrow {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Full-strength dichromacy, applied to linear light.
struct Vision {
    const char* name;
    Matrix m;
};
constexpr Vision kVisions[] = {
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

std::array<double, 3> seenAs(const Vision& v, const Rgba& p) {
    const double lin[3] = {linearOf(p.r), linearOf(p.g), linearOf(p.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = srgbOf(v.m[i][0] * lin[0] + v.m[i][1] * lin[1] + v.m[i][2] * lin[2]);
    return out;
}

// Pots as a save holds them: 0 ripe, 1 growing and dry, 2 withered, 3 growing and watered.
// From pot k the previous arrow's badge shows the most urgent need of the pots before it.
constexpr const char* kNeeds =
    "set NumeroMacetas int 4\n"
    "set MacetaNumero0 text \"Falseº1º2021/3/7 8:0:0º60º100º0º-1º2021-03-07 09:00:00\"\n"
    "set MacetaNumero1 text \"Falseº1º2021/3/7 10:0:0º60º20º0º3.5º2021-03-07 09:00:00\"\n"
    "set MacetaNumero2 text \"Falseº1º2021/3/7 10:0:0º0º0º0º10º2021-03-07 09:00:00\"\n"
    "set MacetaNumero3 text \"Falseº1º2021/3/7 10:0:0º60º100º0º-1º2021-03-07 09:00:00\"\n"
    "frames 3\n";

struct StatePair {
    const char* what;
    const char* control; // where to compare
    const char* hidden;  // a child left out of both pictures (a count is no cue), or ""
    std::string first;   // script to the first state
    std::string second;  // script to the second
};

const std::vector<StatePair>& pairs() {
    // The row settles after each step, so what lies behind the badge is the same.
    const std::string ripe = std::string(kNeeds) + "press Next_B\n";
    const std::string thirsty = ripe + "press Next_B\n";
    const std::string withered = thirsty + "press Next_B\n";
    const std::string settled = "wait 2\n";
    // Presses wait for the walk into the shop to end.
    const std::string shopPanel = "frames 2\npress Ir_A_Tienda\nwait 1\npress AbrirMenu\nwait 1\n";
    const std::string locked = "set Nivel int 1\n";
    const std::string open = "set Nivel int 20\n";
    const std::string decor = "set NumeroMacetas int 2\nframes 2\npress InterfazSiembra/AbrirDeco\n"
                              "frames 1\npress \"SetEdition (1)\"\n";
    static const std::vector<StatePair> all = {
        {"a ripe and a thirsty badge", "Prev_B/Cuidado", "Cuenta", ripe + settled,
         thirsty + settled},
        {"a ripe and a withered badge", "Prev_B/Cuidado", "Cuenta", ripe + settled,
         withered + settled},
        {"a thirsty and a withered badge", "Prev_B/Cuidado", "Cuenta", thirsty + settled,
         withered + settled},
        {"a locked and an open seed", "Semilla (2)", "", locked, open},
        {"a locked and an open plant of the stand panel", "PlantMenu (2)", "",
         locked + "set PlantExib2 int 3\n" + shopPanel,
         open + "set PlantExib2 int 3\n" + shopPanel},
        {"a seed one can and cannot buy", "Semilla (0)/Comprar", "", "set Dinero int 0\n",
         "set Dinero int 5000\n"},
        {"a decoration one can and cannot buy", "Deco (2)/Buy", "", "set Dinero int 0\n" + decor,
         "set Dinero int 5000\n" + decor},
    };
    return all;
}

// The share of the pairs of lightnesses (first picture, second) off the straight line that
// fits them best by least squares, by more than 0.06.
double shapeShare(const std::vector<std::pair<double, double>>& pairs) {
    if (pairs.empty())
        return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : pairs) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = static_cast<double>(pairs.size());
    const double var = sxx - sx * sx / n;
    const double slope = var > 1e-12 ? (sxy - sx * sy / n) / var : 0.0;
    const double offset = (sy - slope * sx) / n;
    std::size_t off = 0;
    for (const auto& [x, y] : pairs)
        off += std::abs(y - (slope * x + offset)) > 0.06 ? 1 : 0;
    return static_cast<double>(off) / n;
}

class ColourVisionTest : public ScreenShotTest {
protected:
    struct Picture {
        Shot shot;
        ScreenRect rect;
    };

    Picture picture(const std::string& script, const StatePair& pair) {
        const auto game = played(script);
        Scene& scene = game->scene();
        const auto found = scene.findByPath(pair.control);
        EXPECT_EQ(found.size(), 1u) << pair.control;
        if (found.size() != 1)
            return {};
        if (*pair.hidden != '\0')
            if (SceneObject* child = found[0]->findChild(pair.hidden))
                child->setActive(false);
        // The control with all it draws (a badge's symbol sits half outside its disc).
        const UiFrame frame = layout().layout(scene);
        ScreenRect box = drawnRect(scene, pair.control);
        for (const UiNode& node : frame.nodes)
            for (const SceneObject* o = node.object; o != nullptr; o = o->parent())
                if (o == found[0] && !node.rect.empty()) {
                    const ScreenRect r = node.rect.intersect(node.clip);
                    const float x = std::min(box.x, r.x);
                    const float y = std::min(box.y, r.y);
                    box = {x, y, std::max(box.right(), r.right()) - x,
                           std::max(box.bottom(), r.bottom()) - y};
                    break;
                }
        return {shoot(scene), box.intersect(layout().screen())};
    }
};

TEST_F(ColourVisionTest, EveryStatePairStaysApartUnderEachColourVision) {
    for (const StatePair& pair : pairs()) {
        const Picture a = picture(pair.first, pair);
        const Picture b = picture(pair.second, pair);
        ASSERT_FALSE(a.rect.empty()) << pair.what;
        ASSERT_NEAR(a.rect.x, b.rect.x, 0.5f) << pair.what;
        ASSERT_NEAR(a.rect.y, b.rect.y, 0.5f) << pair.what;
        const int x0 = static_cast<int>(a.rect.x);
        const int y0 = static_cast<int>(a.rect.y);
        const int x1 = static_cast<int>(a.rect.right());
        const int y1 = static_cast<int>(a.rect.bottom());
        for (const Vision& v : kVisions) {
            // Seen apart: a step of 40 of 255 in some channel is plainly seen, and a symbol
            // covers a part of its badge, so a twentieth of the control will do. And not by a
            // change of colour alone: where the two pictures differ, the one's lightness is
            // no straight-line function of the other's (a disc that only turned another
            // colour fits a line exactly; a new symbol, a lock or a flatter button does not).
            int n = 0;
            int apart = 0;
            std::vector<std::pair<double, double>> changed;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Rgba pa = a.shot.at(x, y);
                    const Rgba pb = b.shot.at(x, y);
                    const auto p = seenAs(v, pa);
                    const auto q = seenAs(v, pb);
                    double d = 0;
                    for (int i = 0; i < 3; ++i)
                        d = std::max(d, std::abs(p[i] - q[i]));
                    ++n;
                    apart += d >= 40.0 ? 1 : 0;
                    if (std::max({std::abs(pa.r - pb.r), std::abs(pa.g - pb.g),
                                  std::abs(pa.b - pb.b)}) > 8)
                        changed.emplace_back(luminance(p[0], p[1], p[2]),
                                             luminance(q[0], q[1], q[2]));
                }
            const double share = n == 0 ? 0.0 : static_cast<double>(apart) / n;
            EXPECT_GE(share, 0.05) << pair.what << " under " << v.name << ": " << apart << " of "
                                   << n << " pixels apart";
            EXPECT_GE(shapeShare(changed), 0.1)
                << pair.what << " under " << v.name << " differ by their colour alone";
        }
    }
}

// The care bars are told apart by their fill colours and, for every eye, by the icon
// beside each: a clock, a drop and a heart, drawn at the bar's own height.
TEST_F(ColourVisionTest, EachCareBarHasAnIconOfItsOwnBesideIt) {
    const auto game = played("");
    const Scene& scene = game->scene();
    std::set<std::string> icons;
    for (const char* bar : {"TiempoPlanta_Bar", "AguaPlanta_Bar", "VidaPlanta_Bar"}) {
        const std::string iconPath = std::string(bar) + " Icono";
        const auto found = scene.findByPath(iconPath);
        ASSERT_EQ(found.size(), 1u) << iconPath;
        const Image* icon = found[0]->getComponent<Image>();
        ASSERT_TRUE(icon != nullptr && icon->sprite()) << iconPath;
        icons.insert(icon->sprite()->name);
        const ScreenRect barRect = drawnRect(scene, bar);
        const ScreenRect iconRect = drawnRect(scene, iconPath);
        ASSERT_FALSE(iconRect.empty()) << iconPath;
        EXPECT_NEAR(iconRect.centre().y, barRect.centre().y, 2.0f) << iconPath;
        EXPECT_LT(iconRect.right(), barRect.x) << iconPath;
    }
    EXPECT_EQ(icons.size(), 3u);
}

} // namespace
} // namespace greenrow
