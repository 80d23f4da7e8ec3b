// Runs COUNT generated dialogues through two varnek binaries, each in turn in
// one of the KB_DIRs (the working directory, which holds the fact file), and
// checks that both give the same standard output, standard error and exit
// status. A dialogue is a few question lines drawn from QUESTIONS (lines that
// translate), many of them changed so that they fail at some stage, some with
// odd bytes (editing keys, control and high bytes, over-long lines, CR LF and
// lone CR line ends, a last line without its end). Deterministic for a given
// seed. Prints a summary; exits 1 when any dialogue differs, keeping the
// first few in SCRATCH.
//
// usage: compare_dialogues OLD NEW QUESTIONS COUNT SEED SCRATCH KB_DIR...
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Words that the sample's vocabulary knows or nearly knows, to put in place of
// a question's words.
const char* const kWords[] = {"shops",    "shop",  "goods",   "good",   "peoples", "factorys",
                              "supplies", "name",  "INN",     "vendor", "price",   "with",
                              "in",       "for",   "and",     "or",     "is",      "are",
                              "has",      "sells", "supply",  "?",      "Which",   "How much",
                              "quit",     "'",     "O'Brien", "\"x\"",  "42",      "-7"};

class DialogueWriter {
 public:
  DialogueWriter(const std::vector<std::string>& questions, unsigned seed)
      : questions_(questions), random_(seed) {}

  std::string dialogue() {
    std::string text;
    std::size_t lines = 1 + draw(6);
    for (std::size_t i = 0; i < lines; ++i) {
      text += line();
      if (i + 1 == lines && draw(8) == 0) break;  // no end on the last line
      switch (draw(10)) {
        case 0:
          text += "\r\n";
          break;
        case 1:
          text += '\r';
          break;
        default:
          text += '\n';
          break;
      }
    }
    return text;
  }

 private:
  std::size_t draw(std::size_t n) { return random_() % n; }

  std::string line() {
    std::string q = questions_[draw(questions_.size())];
    switch (draw(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        return q;
      case 7:
      case 8:
        return replace_word(q);
      case 9:
        return drop_word(q);
      case 10:
        return q.substr(0, draw(q.size() + 1));
      case 11:
      case 12:
        return with_odd_byte(q);
      case 13:
        return q + " " + q;  // over the line's cap
      case 14:
        return random_bytes();
      case 15:
        return kWords[draw(std::size(kWords))];
      case 16:
        return "";
      case 17:
        return q + q.substr(0, draw(q.size()));
      case 18:
        return std::string(draw(4), ' ') + q + std::string(draw(4), ' ');
      default:
        return replace_word(replace_word(q));
    }
  }

  // The bounds of a random blank-separated word of `q`.
  std::pair<std::size_t, std::size_t> some_word(const std::string& q) {
    std::size_t start = draw(q.size() + 1);
    while (start > 0 && q[start - 1] != ' ') --start;
    std::size_t end = q.find(' ', start);
    return {start, end == std::string::npos ? q.size() : end};
  }

  std::string replace_word(std::string q) {
    auto [start, end] = some_word(q);
    return q.replace(start, end - start, kWords[draw(std::size(kWords))]);
  }

  std::string drop_word(std::string q) {
    auto [start, end] = some_word(q);
    return q.erase(start, end - start);
  }

  std::string with_odd_byte(std::string q) {
    static const char kOdd[] = {'\b',   '\x1b', '\x1a', '\t', '\0', '\x7f', '\x01', '\x80',
                                '\xc3', '\xa9', '\xff', '\'', '"',  '\\',   '%'};
    std::size_t count = 1 + draw(3);
    for (std::size_t i = 0; i < count; ++i) {
      q.insert(q.begin() + static_cast<long>(draw(q.size() + 1)), kOdd[draw(sizeof kOdd)]);
    }
    return q;
  }

  std::string random_bytes() {
    std::string bytes(draw(90), ' ');
    for (char& c : bytes) {
      c = static_cast<char>(draw(256));
      if (c == '\n' || c == '\r') c = 'x';
    }
    return bytes;
  }

  const std::vector<std::string>& questions_;
  std::mt19937 random_;
};

struct Run {
  std::string out, err;
  int status = 0;
  bool operator==(const Run&) const = default;
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `binary` in `dir` with `input` as its standard input.
Run run(const std::string& binary, const std::string& dir, const std::string& input,
        const std::string& scratch) {
  std::ofstream(scratch + "/in", std::ios::binary) << input;
  pid_t pid = fork();
  if (pid == 0) {
    int in = open((scratch + "/in").c_str(), O_RDONLY);
    int out = open((scratch + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((scratch + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(125);
    }
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(126);
  }
  Run result;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    std::perror("compare_dialogues");
    std::exit(1);
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = read_all(scratch + "/out");
  result.err = read_all(scratch + "/err");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fputs("usage: compare_dialogues OLD NEW QUESTIONS COUNT SEED SCRATCH KB_DIR...\n", stderr);
    return 2;
  }
  std::ifstream in(argv[3]);
  std::vector<std::string> questions;
  for (std::string q; std::getline(in, q);) questions.push_back(q);
  if (questions.empty()) {
    std::fputs("compare_dialogues: no questions\n", stderr);
    return 1;
  }
  long count = std::atol(argv[4]);
  unsigned seed = static_cast<unsigned>(std::atol(argv[5]));
  std::string scratch = argv[6];
  std::vector<std::string> kbs(argv + 7, argv + argc);
  long differing = 0;
  std::vector<long> per_status(256);
  for (long n = 0; n < count; ++n) {
    DialogueWriter writer(questions, seed + static_cast<unsigned>(n) * 2654435761u);
    std::string input = writer.dialogue();
    const std::string& kb = kbs[static_cast<std::size_t>(n) % kbs.size()];
    Run old_run = run(argv[1], kb, input, scratch);
    Run new_run = run(argv[2], kb, input, scratch);
    ++per_status[static_cast<std::size_t>(old_run.status) & 255];
    if ((n + 1) % 10000 == 0) {
      std::fprintf(stderr, "%ld dialogues compared, %ld differing\n", n + 1, differing);
    }
    if (old_run == new_run) continue;
    if (++differing <= 5) {
      std::string name = scratch + "/differs" + std::to_string(n);
      std::ofstream(name + ".in", std::ios::binary) << input;
      std::ofstream(name + ".old", std::ios::binary) << old_run.out << old_run.err;
      std::ofstream(name + ".new", std::ios::binary) << new_run.out << new_run.err;
      std::fprintf(stderr, "dialogue %ld in %s differs: kept as %s.*\n", n, kb.c_str(),
                   name.c_str());
    }
  }
  std::printf("%ld dialogues, %ld differing; exit statuses:", count, differing);
  for (std::size_t s = 0; s < per_status.size(); ++s) {
    if (per_status[s] != 0) std::printf(" %zu (%ld)", s, per_status[s]);
  }
  std::printf("\n");
  return differing == 0 ? 0 : 1;
}
