#!/usr/bin/env bash
# Synthesises the sample game's sounds with sox: the seven system sounds
# into OUT/Se, the pages' voices and the system voices into OUT/Voice, in each of
# the three encodings the engine reads (PCM, MS-ADPCM, Ogg Vorbis), and two
# pieces of background music into OUT/Bgm.
set -euo pipefail
out=$1
rm -rf "$out/Se" "$out/Voice" "$out/Bgm"
mkdir -p "$out/Se" "$out/Voice" "$out/Bgm"
se=$out/Se
voice=$out/Voice

# Short blips: each system sound is a pitch of its own, so a capture of the
# mixer tells them apart.
sox -n -r 22050 -c 1 -b 16 -e signed "$se/SystemSE_Cursor.wav" synth 0.06 sine 1320 fade 0 0.06 0.02
sox -n -r 44100 -c 2 "$se/SystemSE_Select.ogg" synth 0.12 sine 880:1760 fade 0 0.12 0.03
sox -n -r 22050 -c 1 -e ms-adpcm "$se/SystemSE_Cancel.wav" synth 0.12 sine 660:330 fade 0 0.12 0.03
sox -n -r 11025 -c 1 -b 8 -e unsigned "$se/SystemSE_Fail.wav" synth 0.25 square 180 vol 0.4 fade 0 0.25 0.05
sox -n -r 22050 -c 2 "$se/SystemSE_Menu.ogg" synth 0.15 sine 523 sine 784 fade 0 0.15 0.04
sox -n -r 22050 -c 2 -e ms-adpcm "$se/SystemSE_Save.wav" synth 0.3 sine 587:1175 fade 0 0.3 0.08
sox -n -r 44100 -c 1 "$se/SystemSE_Mascot.ogg" synth 0.2 triangle 990 fade 0 0.2 0.05

# The voiced line: a vowel-like buzz through a formant-ish band pass, rising
# and falling like a short phrase. The system voices are shorter calls.
sox -n -r 22050 -c 1 "$voice/Ganbare.ogg" synth 0.9 sawtooth 220:300 vol 0.5 \
    bandpass 800 300h fade 0.02 0.9 0.1 tremolo 5 40
sox -n -r 22050 -c 1 -e ms-adpcm "$voice/SystemVoice0001.wav" synth 0.5 sawtooth 240:200 vol 0.5 \
    bandpass 700 300h fade 0.02 0.5 0.1
sox -n -r 22050 -c 1 "$voice/SystemVoice0016.ogg" synth 0.6 sawtooth 260:320 vol 0.5 \
    bandpass 900 300h fade 0.02 0.6 0.1
sox -n -r 16000 -c 1 -b 16 "$voice/Line0001.wav" synth 0.7 sawtooth 200:260 vol 0.5 \
    bandpass 750 300h fade 0.02 0.7 0.1

# The pages' voices ("@v" in main.vss): a phrase of syllables (the tremolo)
# for each spoken page, the heroine's high and the hero's low, each fading
# in and out so that no line starts or stops with a step.
line() {
    local name=$1 seconds=$2 pitch=$3
    sox -n -r 22050 -c 1 "$voice/$name.ogg" synth "$seconds" sawtooth "$pitch" vol 0.5 \
        bandpass 800 300h tremolo 6 70 fade 0.03 "$seconds" 0.12
}
line Heroine01 1.6 300:360
line Heroine02 1.8 320:280
line Heroine03 1.4 340:300
line Hero01 1.5 170:210
line Hero02 1.5 200:160

# The music: two pieces of two seconds each, a fifth on the left and right
# channels, that loop from their first second on (the music table's loop
# start 44100). Every tone has a whole number of cycles per second, so the
# loop point is seamless; a tremolo of one per second swells them within
# each second, so no two places of a second sound alike; the night piece is the day piece a fifth lower, of
# the same length, so one cross-fades into the other at the same place.
# Plain PCM at the mixer's rate: what the mixer plays is the file's samples.
sox -n -r 44100 -c 2 -b 16 -e signed "$out/Bgm/Theme.wav" synth 2 sine 330 sine 495 vol 0.4 tremolo 1 60
sox -n -r 44100 -c 2 -b 16 -e signed "$out/Bgm/ThemeNight.wav" synth 2 sine 220 sine 330 vol 0.4 tremolo 1 60
