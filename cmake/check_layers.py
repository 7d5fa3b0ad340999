#!/usr/bin/env python3
"""Checks a target against the app's layers by what the build really read and links.

    check_layers.py <layers/project.rules> <layers/<target>.rules>...
    check_layers.py --every [--reads | --links] <layers/project.rules>

Run before a target links or archives (cmake/QuorinLayers.cmake writes the rules and says what
holds); --every checks every target of the build as it stands. Reads: each object's dependency
file, as the compiler wrote it. Links: the target's link or archive command. Every fault is
printed, and the exit status is 1; before a link, the target's file left by an earlier build is
removed too.
"""
import json
import os
import shlex
import subprocess
import sys

LAYERS_HINT = ("A layer opens a screen of a layer above it by class name "
               "(ui::ControllerRegistry) and reaches it through an interface of its own; what "
               "may link what is QUORIN_LINK_TABLE in cmake/QuorinLayers.cmake; see "
               "docs/architecture.md.")


# When the compiler cannot say which file included a file refused, the sources that read it are
# named, up to this many.
SOURCES_NAMED = 10


def read_rules(path):
    """The lines of a rules file, as {key: [value, ...]}; a value may hold tabs."""
    rules = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            key, _, value = line.rstrip("\n").partition("\t")
            if value:
                rules.setdefault(key, []).append(value)
    return rules


def depfile_prerequisites(text):
    """The files of the first rule of a Makefile dependency file (the object's source first),
    unescaped as the compiler escapes them: "\\ " a space, "\\#" a hash, "$$" a dollar."""
    words, word, i, n = [], [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "\\" and i + 1 < n and text[i + 1] in "\r\n":
            i += 3 if text[i + 1:i + 3] == "\r\n" else 2
            c = " "
        elif c == "\\" and i + 1 < n and text[i + 1] in " #":
            word.append(text[i + 1])
            i += 2
            continue
        elif c == "$" and text[i + 1:i + 2] == "$":
            word.append("$")
            i += 2
            continue
        else:
            i += 1
        if c in " \t\r\n":
            if word:
                words.append("".join(word))
                word = []
            if c == "\n":
                break
        else:
            word.append(c)
    if word:
        words.append("".join(word))
    for at, item in enumerate(words):
        if item.endswith(":"):
            return words[at + 1:]
    return []


class Project:
    """The trees, the targets' folders and the files the targets make."""

    def __init__(self, path):
        rules = read_rules(path)
        self.rules_dir = os.path.dirname(os.path.abspath(path))
        self.source = os.path.realpath(rules["source"][0])
        self.build = os.path.realpath(rules["build"][0])
        # The trees' tops as written too, for paths as the compiler read them.
        self.tops = [self.build, os.path.normpath(rules["build"][0]), self.source,
                     os.path.normpath(rules["source"][0])]
        self.folders = {}
        for line in rules.get("folder", []):
            folder, target = line.split("\t")
            self.folders.setdefault(os.path.realpath(folder), []).append(target)
        self.files = {}
        self.library_names = {}
        for line in rules.get("file", []):
            path, target = line.split("\t")
            self.files[os.path.normpath(path)] = target
            name = os.path.basename(path)
            if name.startswith("lib") and (name.endswith(".a") or name.endswith(".so")):
                self.library_names[name] = target
        self.targets = set(self.files.values())
        self._real = {}
        self._real_dirs = {}

    def real(self, path):
        """`path` (absolute) at its real path; directories are resolved once."""
        found = self._real.get(path)
        if found is None:
            directory, name = os.path.split(path)
            real_dir = self._real_dirs.get(directory)
            if real_dir is None:
                real_dir = self._real_dirs[directory] = os.path.realpath(directory)
            found = os.path.join(real_dir, name)
            if os.path.islink(found):
                found = os.path.realpath(found)
            self._real[path] = found
        return found

    def shown(self, path):
        """`path` as a person reads it: from the top of its tree."""
        for top in self.tops:
            if path.startswith(top + os.sep):
                return path[len(top) + 1:]
        return path

    def owners(self, path):
        """The targets `path` (real) belongs to: an object's or a library's target, or the
        targets whose folder holds it; [] for a file of the trees that is no target's, None for
        a file outside both trees."""
        if path in self.files:
            return [self.files[path]]
        if path.startswith(self.build + os.sep):
            parts = path[len(self.build) + 1:].split(os.sep)
            for at in range(len(parts) - 1):
                if parts[at] == "CMakeFiles" and parts[at + 1].endswith(".dir"):
                    target = parts[at + 1][:-len(".dir")]
                    return [target] if target in self.targets else []
            return []
        if not path.startswith(self.source + os.sep):
            return None
        folder = os.path.dirname(path)
        while len(folder) > len(self.source):
            if folder in self.folders:
                return self.folders[folder]
            folder = os.path.dirname(folder)
        return []


class Target:
    def __init__(self, project, path):
        rules = read_rules(path)
        self.project = project
        self.name = rules["target"][0]
        self.folder = os.path.realpath(rules["folder"][0])
        self.binary = rules["binary"][0]
        self.said = rules["said"][0]
        self.may = set(rules.get("may", []))
        self.link_txt = rules["link"][0]
        self.output = rules["output"][0]
        self.objects = rules.get("object", [])

    def may_use(self, owners):
        return any(owner == self.name or owner in self.may for owner in owners)

    # Reads

    def reads(self):
        """For each object that read a file of the trees the target may not read: the object,
        its source, every file it read and those refused, each with its path as read; and the
        objects without a dependency file."""
        project = self.project
        refused, missing = [], []
        for obj in self.objects:
            try:
                with open(obj + ".d", encoding="utf-8", errors="surrogateescape") as depfile:
                    read = depfile_prerequisites(depfile.read())
            except FileNotFoundError:
                read = []
            if not read:
                missing.append(obj)
                continue
            # The compiler ran in the target's binary folder.
            paths = [os.path.join(self.binary, written) for written in read]
            real = [project.real(path) for path in paths]
            faults = [(path, os.path.normpath(as_read)) for path, as_read in zip(real, paths)
                      if self.refuses(path)]
            if faults and faults[0][0] == real[0]:
                # A source of another folder: what it reads is that folder's business.
                faults = faults[:1]
            if faults:
                refused.append((obj, real[0], set(real), faults))
        return refused, missing

    def refuses(self, path):
        """Whether the target may not read `path` (real)."""
        if path.startswith(self.folder + os.sep):
            return False
        owners = self.project.owners(path)
        return owners is not None and not self.may_use(owners)

    def read_lines(self, refused):
        """One line for each file that included a file refused, naming both."""
        project = self.project
        includers = Includers(project)
        known, unknown = {}, {}
        lines = []
        for obj, source, read, faults in refused:
            for path, as_read in faults:
                shown = project.shown(path)
                if project.shown(as_read) != shown:
                    shown += f" (as {project.shown(as_read)})"
                if path == source:
                    lines.append(f"{self.name} compiles {shown}")
                    continue
                # A header already found including the file, and read here too, is how this
                # object read it: one line says so for all of them.
                if known.get(path, set()) & read:
                    continue
                includer = includers.find(obj, source, path)
                if includer is None:
                    unknown.setdefault(shown, []).append(project.shown(source))
                    continue
                known.setdefault(path, set()).add(includer)
                if includer == source:
                    lines.append(f"{project.shown(source)} includes {shown}")
                else:
                    lines.append(f"{project.shown(includer)} includes {shown} "
                                 f"(compiling {project.shown(source)})")
        for shown, sources in unknown.items():
            lines += [f"{source} (or a header it includes) reads {shown}"
                      for source in sources[:SOURCES_NAMED]]
            if len(sources) > SOURCES_NAMED:
                lines.append(f"{len(sources) - SOURCES_NAMED} other sources of {self.name} read "
                             f"{shown} too")
        return list(dict.fromkeys(lines))

    # Links

    def link_words(self):
        """The words of the link or archive command, those inside -Wl, -Xlinker and response
        files among them."""
        def expand(tokens, depth):
            tokens = iter(tokens)
            for token in tokens:
                if token.startswith("@") and depth < 8:
                    path = os.path.join(self.binary, token[1:])
                    if os.path.isfile(path):
                        with open(path, encoding="utf-8", errors="surrogateescape") as rsp:
                            yield from expand(shlex.split(rsp.read()), depth + 1)
                        continue
                if token.startswith("-Wl,"):
                    yield from token[len("-Wl,"):].split(",")
                elif token == "-Xlinker":
                    yield next(tokens, "")
                else:
                    yield token
        with open(self.link_txt, encoding="utf-8", errors="surrogateescape") as commands:
            return list(expand(shlex.split(commands.read()), 0))

    def link_owners(self, path):
        """The targets a file named in the command stands for; None when it is none of the
        project's (outside the trees, or no file at all)."""
        project = self.project
        exists = os.path.isfile(path)
        path = project.real(path) if exists else os.path.normpath(path)
        owners = project.owners(path)
        if owners is None:
            name = project.library_names.get(os.path.basename(path))
            return ([name] if name else None), path
        if not owners and not exists:
            return None, path
        return owners, path

    def link_lines(self):
        """One line for each project target, or file of the trees that is no target's, that the
        command names and the target may not link."""
        project = self.project
        words = self.link_words()
        folders, libraries, files = [], [], []
        at = 0
        while at < len(words):
            word = words[at]
            following = words[at + 1] if at + 1 < len(words) else ""
            at += 1
            if word == "-o":
                at += 1
                continue
            if word in ("-L", "-l"):
                word += following
                at += 1
            if word.startswith("-L"):
                folders.append(os.path.join(self.binary, word[2:]))
            elif word.startswith("-l"):
                libraries.append(word)
            elif not word.startswith("-"):
                files.append((word, word))
            elif "=" in word:
                files.append((word, word.split("=", 1)[1]))

        named = []
        for written, path in files:
            path = os.path.join(self.binary, path)
            if not os.path.isdir(path):
                owners, path = self.link_owners(path)
                named.append((owners, project.shown(path)))
        for written in libraries:
            names = ([written[3:]] if written.startswith("-l:")
                     else [f"lib{written[2:]}.a", f"lib{written[2:]}.so"])
            owners = [project.library_names[name] for name in names
                      if name in project.library_names] or None
            for folder in folders:
                for name in names:
                    if owners is None and os.path.isfile(os.path.join(folder, name)):
                        owners = self.link_owners(os.path.join(folder, name))[0]
            named.append((owners, written))

        lines = []
        for owners, shown in named:
            if owners is None or self.may_use(owners):
                continue
            if owners:
                lines.append(f"{self.name} links {owners[0]} ({shown})")
            else:
                lines.append(f"{self.name} links {shown}, a file of no target of the project")
        return list(dict.fromkeys(lines))

    def check(self, reads=True, links=True):
        """The message of the faults found, or ''."""
        message = []
        if reads:
            refused, missing = self.reads()
            if refused:
                others = ("" if self.said == "nothing of the project"
                          else f" and those of {self.said}")
                message.append(f"An include climbs the layers: {self.name} may read only its own "
                               f"folder{others}:")
                message += ["  " + line for line in self.read_lines(refused)]
            if missing:
                message.append(f"{self.name}: these objects have no dependency file from the "
                               "compiler, so the check cannot see what they read; delete them "
                               "and build again:")
                message += ["  " + self.project.shown(obj) for obj in missing]
        if links:
            if not os.path.isfile(self.link_txt):
                message.append(f"{self.name}: its link command ({self.link_txt}) is missing, so "
                               "the check cannot see what it links")
            else:
                lines = self.link_lines()
                if lines:
                    message.append(f"A link climbs the layers: {self.name} may link only "
                                   f"{self.said}:")
                    message += ["  " + line for line in lines]
        return "\n".join(message)


class Includers:
    """Which file included a file read: the compiler, asked again with -H, says."""

    def __init__(self, project):
        self.project = project
        self.commands = None
        self.trees = {}

    def command(self, obj):
        if self.commands is None:
            self.commands = {}
            try:
                with open(os.path.join(self.project.build, "compile_commands.json"),
                          encoding="utf-8") as listed:
                    entries = json.load(listed)
            except (OSError, ValueError):
                entries = []
            for entry in entries:
                words = shlex.split(entry.get("command", ""))
                if "-o" in words and words.index("-o") + 1 < len(words):
                    output = os.path.join(entry["directory"], words[words.index("-o") + 1])
                    self.commands[os.path.normpath(output)] = (entry["directory"], words)
        return self.commands.get(os.path.normpath(obj))

    def tree(self, obj):
        """(file, the file that included it) for each file the compiler opened, in order."""
        if obj in self.trees:
            return self.trees[obj]
        pairs = []
        found = self.command(obj)
        if found:
            directory, words = found
            kept, skip = [], False
            for word in words:
                if skip:
                    skip = False
                elif word in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                elif word not in ("-c", "-MD", "-MMD"):
                    kept.append(word)
            try:
                run = subprocess.run(kept + ["-E", "-H", "-o", os.devnull], cwd=directory,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     timeout=120, check=False)
                stack = []
                for line in run.stderr.decode("utf-8", "surrogateescape").splitlines():
                    dots, _, path = line.partition(" ")
                    if not dots or dots.strip(".") or not path:
                        continue
                    depth = len(dots)
                    path = self.project.real(os.path.join(directory, path))
                    del stack[depth - 1:]
                    pairs.append((path, stack[-1] if stack else None))
                    stack.append(path)
            except (OSError, subprocess.SubprocessError):
                pairs = []
        self.trees[obj] = pairs
        return pairs

    def find(self, obj, source, path):
        for read, includer in self.tree(obj):
            if read == path:
                return includer or source
        return None


def main(argv):
    every = "--every" in argv
    reads = "--links" not in argv
    links = "--reads" not in argv
    paths = [arg for arg in argv if not arg.startswith("--")]
    project = Project(paths[0])
    rules = paths[1:]
    if every:
        rules = [os.path.join(project.rules_dir, target + ".rules")
                 for target in sorted(project.targets)]
    messages, climbs = [], False
    for path in rules:
        target = Target(project, path)
        message = target.check(reads=reads, links=links)
        if message:
            messages.append(message)
            climbs = climbs or "climbs the layers" in message
            # Before its link: what an earlier build left is not to be run or linked.
            if not every and os.path.exists(target.output):
                os.remove(target.output)
    if messages:
        print("\n".join(messages + ([LAYERS_HINT] if climbs else [])), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
