#!/usr/bin/env bash
# Screenshots of every scene and the main panels, drawn headless at 1280x720 with a fixed
# calendar and seed, so two builds can be compared pixel by pixel:
#   scripts/scene-shots.sh OLD_BINARY before && scripts/scene-shots.sh build/greenrow after
#   for f in before/*.png; do scripts/shots-diff.py "$f" "after/${f##*/}"; done
set -uo pipefail
bin=$1
out=$2
mkdir -p "$out"
shot() { # name, first scene, script
    printf "%b" "$3" | "$bin" --headless --render --size 1280x720 --script - \
        --now "2021-03-07 09:00:00" --seed 1 --scene "$2" >/dev/null 2>&1 || echo "failed: $1"
}
done_tutorial="set tutorialG int 9999999\nframes 2\n"
shot title Inicio "frames 2\nscreenshot $out/title.png\n"
shot tutorial Nursery "frames 30\nscreenshot $out/tutorial.png\n"
shot nursery Nursery "${done_tutorial}screenshot $out/nursery.png\n"
shot growing Nursery "${done_tutorial}press \"Semilla (0)/Comprar\"\nframes 1\npress \"Semilla (0)/Plantar\"\nwait 10\nscreenshot $out/growing.png\n"
shot shop Nursery "${done_tutorial}press Ir_A_Tienda\nwait 3\nscreenshot $out/shop.png\n"
shot shopmenu Nursery "${done_tutorial}press Ir_A_Tienda\nwait 3\npress AbrirMenu\nwait 2\nscreenshot $out/shopmenu.png\n"
shot decorate Nursery "${done_tutorial}press InterfazSiembra/AbrirDeco\nwait 2\nscreenshot $out/decorate.png\n"
shot colour Nursery "${done_tutorial}press AbrirColor\nwait 2\nscreenshot $out/colour.png\n"
shot settings Nursery "${done_tutorial}press Ajustes\nwait 2\nscreenshot $out/settings.png\n"
shot exchange Nursery "${done_tutorial}press Dinero/Cambio\nwait 2\nscreenshot $out/exchange.png\n"
shot empty Empty "frames 2\nscreenshot $out/empty.png\n"
