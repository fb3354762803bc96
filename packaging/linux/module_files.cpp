// Writes the files that make the Linux program an XScreenSaver module from
// their templates and the program's own tables, at build time, so that the
// settings description and the man page cannot drift from the options:
//   lumivane_module_files xml TEMPLATE OUTPUT
//   lumivane_module_files man TEMPLATE OUTPUT VERSION
// A line that holds only @NAME@ becomes a block of lines indented as it is;
// @NAME@ within a line becomes a word. Every name must be known here, so a
// typing mistake in a template fails the build.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "settings/choices.h"
#include "shell/program_options.h"

namespace {

// The choice a setting has when its option is not given.
const Choice& DefaultChoice(const ChoiceSetting& setting) {
  const SettingsRecord defaults;
  return *FindChoiceByValue(setting, defaults.*setting.field);
}

std::string XmlEscaped(const char* text) {
  std::string escaped;
  for (const char* c = text; *c != '\0'; ++c) {
    switch (*c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += *c;
    }
  }
  return escaped;
}

// A list whose entries set the option, but for the default's entry, which
// passes nothing: without the option the program does what that entry says.
std::string SelectElement(const ChoiceSetting& setting) {
  const Choice& byDefault = DefaultChoice(setting);
  std::string text = std::string("<select id=\"") + setting.option + "\">\n";
  for (std::size_t i = 0; i < setting.count; ++i) {
    const Choice& choice = setting.choices[i];
    text += std::string("  <option id=\"") + choice.word + "\" _label=\"" +
            XmlEscaped(choice.label) + "\"";
    if (&choice != &byDefault)
      text += std::string(" arg-set=\"--") + setting.option + " " + choice.word + "\"";
    text += "/>\n";
  }
  return text + "</select>\n";
}

// A word as groff prints it: a plain '-' may become a hyphen.
std::string ManWord(const char* word) {
  std::string escaped;
  for (const char* c = word; *c != '\0'; ++c) {
    if (*c == '-') escaped += '\\';
    escaped += *c;
  }
  return escaped;
}

// The values in the table's order, each with its note, then the default.
std::string ManChoices(const ChoiceSetting& setting) {
  std::string text = std::string(setting.manIntroduction) + "\n";
  for (std::size_t i = 0; i < setting.count; ++i) {
    const Choice& choice = setting.choices[i];
    const char* after = i + 1 == setting.count ? "." : i + 2 == setting.count ? " or" : ",";
    const std::string word = ManWord(choice.word);
    if (choice.note != nullptr) {
      text += ".B " + word + "\n(" + choice.note + ")" + after + "\n";
    } else if (after[0] == ' ') {
      text += ".B " + word + "\nor\n";
    } else {
      text += ".BR " + word + " " + after + "\n";
    }
  }
  return text + "The default is\n.BR " + ManWord(DefaultChoice(setting).word) + " .\n";
}

std::string Indented(const std::string& block, const std::string& indent) {
  std::string text;
  std::size_t start = 0;
  while (start < block.size()) {
    const std::size_t end = block.find('\n', start);
    text += indent + block.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return text;
}

bool Substitute(const char* templatePath, const char* outputPath,
                const std::map<std::string, std::string>& blocks,
                const std::map<std::string, std::string>& words) {
  std::ifstream in(templatePath);
  if (!in) {
    std::fprintf(stderr, "lumivane_module_files: cannot read %s\n", templatePath);
    return false;
  }
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos && line[indent] == '@' && line.back() == '@' &&
        line.size() - indent > 2) {
      const std::string name = line.substr(indent + 1, line.size() - indent - 2);
      const auto block = blocks.find(name);
      if (block != blocks.end()) {
        out += Indented(block->second, line.substr(0, indent));
        continue;
      }
    }
    for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at)) {
      const std::size_t close = line.find('@', at + 1);
      const auto word = close == std::string::npos
                            ? words.end()
                            : words.find(line.substr(at + 1, close - at - 1));
      if (word == words.end()) {
        std::fprintf(stderr, "lumivane_module_files: %s: unknown placeholder in \"%s\"\n",
                     templatePath, line.c_str());
        return false;
      }
      line.replace(at, close - at + 1, word->second);
      at += word->second.size();
    }
    out += line + "\n";
  }
  std::ofstream file(outputPath, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  std::map<std::string, std::string> blocks;
  std::map<std::string, std::string> words = {
      {"DELAY_DEFAULT", std::to_string(DefaultDelayMicroseconds)},
      {"DELAY_MAX", std::to_string(MaxDelayMicroseconds)}};
  for (const ChoiceSetting* setting : ChoiceSettings) {
    std::string name = setting->option;
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    if (kind == "xml") blocks["SELECT_" + name] = SelectElement(*setting);
    if (kind == "man") blocks["CHOICES_" + name] = ManChoices(*setting);
  }
  if (kind == "xml" && argc == 4) return Substitute(argv[2], argv[3], blocks, words) ? 0 : 1;
  if (kind == "man" && argc == 5) {
    words["PROJECT_VERSION"] = argv[4];
    return Substitute(argv[2], argv[3], blocks, words) ? 0 : 1;
  }
  std::fputs("usage: lumivane_module_files xml TEMPLATE OUTPUT\n"
             "       lumivane_module_files man TEMPLATE OUTPUT VERSION\n",
             stderr);
  return 2;
}
