// Synthesises the game's sound effects. Usage: soundgen <streaming assets folder>
// Each effect is written to Sound/<name>.wav there as 16-bit mono PCM.
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "services/SoundRes.h"
#include "tools/soundgen/Synth.h"

namespace {

using soundgen::Synth;
using TorvelGame::SoundRes;

// Notes by their frequency in Hz.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, B6 = 1975.53,
                 C7 = 2093.00;

// A card laid down: a short papery click over a soft knock of the table.
void Snap(Synth& s, double at, double loudness = 1) {
    s.Noise(at, 0.06, 3200, 1400, 0.9 * loudness, 0.001, 0.012, 2.0);
    s.Tone(at, 0.08, 190, 120, 0.35 * loudness, 0.001, 0.02);
}

// A card slid across the cloth, ending in a snap.
void Slide(Synth& s, double at) {
    s.Noise(at, 0.14, 1200, 3400, 0.35, 0.05, 0.05, 1.2);
    Snap(s, at + 0.11, 0.7);
}

void Whoosh(Synth& s, double from, double to) {
    s.Noise(0, 0.36, from, to, 0.6, 0.16, 0.09, 0.9);
    s.Noise(0.02, 0.32, from * 1.5, to * 1.5, 0.25, 0.14, 0.08, 1.4);
}

const std::pair<const char*, std::function<void(Synth&)>> kEffects[] = {
    {SoundRes::place_card, [](Synth& s) { Snap(s, 0); }},
    {SoundRes::new_deal, [](Synth& s) {
         // A quick flick of the deck: two fast slides.
         s.Noise(0, 0.1, 2500, 5000, 0.4, 0.01, 0.03, 1.3);
         Snap(s, 0.05, 0.8);
         Snap(s, 0.1, 0.6);
     }},
    {SoundRes::draw_card1, [](Synth& s) { Slide(s, 0); }},
    {SoundRes::draw_card3, [](Synth& s) {
         for (double at : {0.0, 0.12, 0.24}) Slide(s, at);
     }},
    {SoundRes::card_error, [](Synth& s) {
         // Two soft low knocks: "no".
         s.Tone(0, 0.2, 170, 110, 0.8, 0.004, 0.05, {2.0});
         s.Tone(0.11, 0.22, 150, 95, 0.7, 0.004, 0.06, {2.0});
         s.Noise(0, 0.05, 600, 300, 0.15, 0.002, 0.015);
     }},
    {SoundRes::cardbacksite, [](Synth& s) {
         // A run gathered onto its foundation: a rising swish and two bright chimes.
         s.Noise(0, 0.22, 800, 4000, 0.3, 0.1, 0.06, 1.1);
         s.Bell(0.14, E6, 0.35, 0.12);
         s.Bell(0.24, B6, 0.3, 0.16);
     }},
    {SoundRes::main_menu_slide_in, [](Synth& s) { Whoosh(s, 350, 2600); }},
    {SoundRes::main_menu_slide_out, [](Synth& s) { Whoosh(s, 2600, 350); }},
    {SoundRes::undo, [](Synth& s) {
         // A swish backwards and a falling blip.
         s.Noise(0, 0.16, 3000, 900, 0.3, 0.03, 0.05, 1.2);
         s.Tone(0.04, 0.18, 880, 520, 0.35, 0.01, 0.05);
     }},
    {SoundRes::achievement, [](Synth& s) {
         double at = 0;
         for (double note : {C6, E6, G6}) s.Bell(at, note, 0.4, 0.14), at += 0.09;
         s.Bell(at, C7, 0.45, 0.25);
     }},
    {SoundRes::new_record, [](Synth& s) {
         double at = 0;
         for (double note : {G5, C6, E6, G6}) s.Bell(at, note, 0.35, 0.12), at += 0.08;
         s.Bell(at, C7, 0.4, 0.3);
         s.Bell(at + 0.02, G6, 0.25, 0.3);
     }},
    {SoundRes::victory, [](Synth& s) {
         // A rising arpeggio that settles on a ringing major chord.
         double at = 0;
         for (double note : {C5, E5, G5, C6, E6}) s.Bell(at, note, 0.3, 0.12), at += 0.1;
         for (double note : {C6, E6, G6, C7}) s.Bell(at + 0.05, note, 0.28, 0.3);
         s.Tone(at + 0.05, 1.2, C5, C5, 0.15, 0.05, 0.35, {2.0, 3.0});
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <streaming assets folder>\n";
        return 2;
    }
    for (const auto& [name, make] : kEffects) {
        Synth synth;
        make(synth);
        synth.Normalize(0.8);
        if (!synth.WriteWav(std::string(argv[1]) + "/Sound/" + name + ".wav")) return 1;
    }
    return 0;
}
