#include "programm.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// Replaces the child with the program; standard streams already in place.
[[noreturn]] void Ausfuehren(const std::vector<std::string>& argumente,
                             std::string programm = DIZUVO_TEXT) {
    std::vector<char*> argv;
    argv.push_back(programm.data());
    for (const std::string& a : argumente) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(programm.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, which exit would run and flush a second time.
    _exit(127);
}

// For the child only, as a failure ends the process. No caller passes O_CREAT, so the file has to
// exist beforehand. `ziel` has to be open, or open could return that very number and the close
// below would shut it again.
void Umlenken(const std::string& pfad, int flags, int ziel) {
    const int fd = open(pfad.c_str(), flags, 0644);
    if (fd < 0 || dup2(fd, ziel) < 0) {
        _exit(126);
    }
    close(fd);
}

int Beenden(pid_t kind, rusage* verbrauch = nullptr) {
    int status = 0;
    // A program killed by a signal has no exit status and counts as a failure with -1.
    if (wait4(kind, &status, 0, verbrauch) != kind || !WIFEXITED(status)) {
        ADD_FAILURE() << "das Programm endete nicht regulär";
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

std::string Datei(const std::string& name, std::string_view inhalt) {
    // The process number keeps test programs running side by side apart. Within one process the
    // same name is overwritten: ein, aus and fehler are used by the start functions, so a test
    // must choose other names for its files.
    const std::string pfad =
        testing::TempDir() + "dizuvo_text_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(pfad, std::ios::binary).write(inhalt.data(), std::streamsize(inhalt.size()));
    return pfad;
}

Lauf Starten(const std::vector<std::string>& argumente, std::string_view eingabe,
             const std::string& ausgabeNach) {
    return StartenVon(DIZUVO_TEXT, argumente, eingabe, ausgabeNach);
}

Lauf StartenVon(const std::string& programm, const std::vector<std::string>& argumente,
                std::string_view eingabe, const std::string& ausgabeNach) {
    const std::string ein = Datei("ein", eingabe);
    const std::string aus = ausgabeNach.empty() ? Datei("aus", "") : ausgabeNach;
    const std::string fehler = Datei("fehler", "");
    const pid_t kind = fork();
    if (kind == 0) {
        Umlenken(ein, O_RDONLY, STDIN_FILENO);
        Umlenken(aus, O_WRONLY | O_TRUNC, STDOUT_FILENO);
        Umlenken(fehler, O_WRONLY | O_TRUNC, STDERR_FILENO);
        Ausfuehren(argumente, programm);
    }
    const int status = Beenden(kind);
    return {status, ausgabeNach.empty() ? Lesen(aus) : std::string(), Lesen(fehler)};
}

Lauf StartenOhneAusgabe(const std::vector<std::string>& argumente) {
    const std::string fehler = Datei("fehler", "");
    const pid_t kind = fork();
    if (kind == 0) {
        Umlenken("/dev/null", O_RDONLY, STDIN_FILENO);
        Umlenken(fehler, O_WRONLY | O_TRUNC, STDERR_FILENO);
        close(STDOUT_FILENO);
        Ausfuehren(argumente);
    }
    const int status = Beenden(kind);
    return {status, {}, Lesen(fehler)};
}

Lauf StartenAmTerminal(const std::vector<std::string>& argumente, std::string_view tasten) {
    const int haupt = posix_openpt(O_RDWR | O_NOCTTY);
    if (haupt < 0 || grantpt(haupt) != 0 || unlockpt(haupt) != 0) {
        ADD_FAILURE() << "kein Pseudo-Terminal";
        return {-1, {}, {}};
    }
    // Opened before the typing, so that the terminal is set up when the keys arrive.
    const int neben = open(ptsname(haupt), O_RDWR | O_NOCTTY);
    const std::string aus = Datei("aus", "");
    const std::string fehler = Datei("fehler", "");
    const pid_t kind = fork();
    if (kind == 0) {
        dup2(neben, STDIN_FILENO);
        close(neben);
        close(haupt);
        Umlenken(aus, O_WRONLY | O_TRUNC, STDOUT_FILENO);
        Umlenken(fehler, O_WRONLY | O_TRUNC, STDERR_FILENO);
        Ausfuehren(argumente);
    }
    close(neben);
    if (write(haupt, tasten.data(), tasten.size()) != static_cast<ssize_t>(tasten.size())) {
        ADD_FAILURE() << "Tippen auf dem Terminal";
    }
    int status = 0;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls, because waitpid with WNOHANG returns 0 as long as the child runs. After ten seconds
    // the child is killed and then collected, so that it doesn't stay behind as a zombie.
    while (waitpid(kind, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > frist) {
            kill(kind, SIGKILL);
            waitpid(kind, &status, 0);
            ADD_FAILURE() << "dizuvo-text wartet nach dem Tippen noch auf Eingabe";
            close(haupt);
            return {-1, Lesen(aus), Lesen(fehler)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Closed only after the child has ended: an earlier close would hang up the terminal and so
    // end the input of a program that is still waiting for it.
    close(haupt);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Lesen(aus), Lesen(fehler)};
}

long GroessterSpeicher(const std::vector<std::string>& argumente, std::size_t megabytes,
                       const std::string& programm) {
    int leitung[2];
    if (pipe(leitung) != 0) {
        ADD_FAILURE() << "keine Leitung";
        return -1;
    }
    const pid_t kind = fork();
    if (kind == 0) {
        dup2(leitung[0], STDIN_FILENO);
        close(leitung[0]);
        close(leitung[1]);
        Umlenken("/dev/null", O_WRONLY, STDOUT_FILENO);
        Umlenken("/dev/null", O_WRONLY, STDERR_FILENO);
        Ausfuehren(argumente, programm);
    }
    close(leitung[0]);
    std::string block(1 << 20, 'q');
    for (std::size_t i = 0; i < block.size(); i += 97) {
        block[i] = i % 2 ? '\0' : '\xe4';
    }
    for (std::size_t n = 0; n < megabytes; ++n) {
        const char* p = block.data();
        std::size_t rest = block.size();
        while (rest > 0) {
            const ssize_t geschrieben = write(leitung[1], p, rest);
            if (geschrieben <= 0) {
                ADD_FAILURE() << "Schreiben in die Leitung";
                break;
            }
            p += geschrieben;
            rest -= static_cast<std::size_t>(geschrieben);
        }
    }
    close(leitung[1]);
    rusage verbrauch{};
    EXPECT_EQ(Beenden(kind, &verbrauch), 0);
    return verbrauch.ru_maxrss;
}
