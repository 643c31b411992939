#include "tests/engine/board_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace enginetest {
namespace {

std::vector<std::vector<int>> ParseRows(std::string_view rows) {
    std::vector<std::vector<int>> cells;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        std::vector<int> row;
        for (int value = 0; numbers >> value;) row.push_back(value);
        if (!row.empty()) cells.push_back(row);
    }
    return cells;
}

void NewGame(engine::Engine& game, int mode) {
    game.ChgtModeJeu(mode);
    game.InitCarre(true);
    game.CptNbreDir();
}

} // namespace

void PlayBoard(engine::Engine& game, int mode, std::string_view rows) {
    NewGame(game, mode);
    const auto cells = ParseRows(rows);
    int highest = 0;
    for (const auto& row : cells) {
        for (const int value : row) highest = std::max(highest, value);
    }
    for (int n = 1; n <= highest; ++n) {
        int found = 0;
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < cells[r].size(); ++c) {
                if (cells[r][c] != n) continue;
                ++found;
                if (game.PlayCell(static_cast<int>(r), static_cast<int>(c)) == engine::MoveOutcome::Refused) {
                    ADD_FAILURE() << "the drawing's number " << n << " is not a legal move";
                }
            }
        }
        if (found != 1) ADD_FAILURE() << "the drawing holds number " << n << ' ' << found << " times";
    }
}

void WriteBoard(engine::Engine& game, int mode, std::string_view rows) {
    NewGame(game, mode);
    const auto cells = ParseRows(rows);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            game.SetCarre(static_cast<int>(r), static_cast<int>(c), static_cast<std::int16_t>(cells[r][c]));
        }
    }
}

std::string BoardText(const engine::Engine& game) {
    std::string text;
    for (int r = 0; r <= game.MaxLC(); ++r) {
        for (int c = 0; c <= game.MaxLC(); ++c) {
            if (c > 0) text += ' ';
            text += std::to_string(game.Carre(r, c));
        }
        text += '\n';
    }
    return text;
}

Snapshot TakeSnapshot(const engine::Engine& game) {
    Snapshot s;
    for (int r = 0; r < engine::kStoredSide; ++r) {
        for (int c = 0; c < engine::kStoredSide; ++c) {
            s.carre[static_cast<std::size_t>(r * 10 + c)] = game.Carre(r, c);
            s.cnbDir[static_cast<std::size_t>(r * 10 + c)] = game.CNbDir(r, c);
        }
    }
    s.nombre = game.Nombre;
    s.cl = game.CL;
    s.cc = game.CC;
    s.dirNbre = game.DirNbre;
    s.nbTerm = game.NbTerm;
    s.nbIsolee = game.NbIsolee;
    s.caseDepart = game.CaseDepart;
    s.nbSol = game.NbSol;
    s.coulCase = game.CoulCase;
    s.thrAutRecNbre = game.ThrAutRecNbre;
    s.rechEnCours = game.RechEnCours.load();
    s.thrAffParam = game.ThrAffParam.load();
    return s;
}

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "\nCarre:\n";
    for (std::size_t r = 0; r < 10; ++r) {
        for (std::size_t c = 0; c < 10; ++c) *out << ' ' << s.carre[r * 10 + c];
        *out << '\n';
    }
    *out << "CNbDir:\n";
    for (std::size_t r = 0; r < 10; ++r) {
        for (std::size_t c = 0; c < 10; ++c) *out << ' ' << s.cnbDir[r * 10 + c];
        *out << '\n';
    }
    *out << "DirNbre:";
    for (const auto d : s.dirNbre) *out << ' ' << d;
    *out << "\nNombre " << s.nombre << " head " << s.cl << ',' << s.cc << " NbTerm " << s.nbTerm
         << " NbIsolee " << s.nbIsolee << " CaseDepart " << s.caseDepart << " NbSol " << s.nbSol
         << " CoulCase " << std::hex << s.coulCase << std::dec << " ThrAutRecNbre " << s.thrAutRecNbre
         << " RechEnCours " << s.rechEnCours << " ThrAffParam "
         << s.thrAffParam << '\n';
}

} // namespace enginetest
