#!/usr/bin/env python3
"""The editor files for the text form of forms highlight what the text reader reads.

The TextMate grammar parses, each of its patterns compiles, and applied to the forms that
docs/forms.md and docs/platform.md show (and to a sample of every kind of token) it gives the
key tokens their scopes. The Vim syntax file loads without an error and gives the same sample its
highlight groups.

  test_syntax_files.py SOURCE_DIR [VIM]
"""
import json
import os
import re
import subprocess
import sys
import tempfile

# One line per kind of token, and for each token the start of the scope it must get.
SAMPLE = [
    ('TForm1 Form1 {   # the root', [('TForm1', 'entity.name.type.class', 'brindlowFormClass'),
                                     ('Form1', 'entity.name.tag', 'brindlowFormName'),
                                     ('# the root', 'comment.line', 'brindlowFormComment')]),
    ('  Fill.Gradient.StartPosition.X = 0.5', [
        ('Fill.Gradient.StartPosition.X', 'variable.other.property', 'brindlowFormProperty'),
        ('0.5', 'constant.numeric.float', 'brindlowFormFloat')]),
    ('  Fill.Color = xFF1565C0', [('xFF1565C0', 'constant.other.color', 'brindlowFormColor')]),
    ('  Stroke.Kind = None', [('None', 'constant.other.enum', 'brindlowFormIdent')]),
    ('  ClientWidth = -320', [('-320', 'constant.numeric.integer', 'brindlowFormInteger')]),
    ('  Tag = int16(7)', [('int16', 'support.function', 'brindlowFormTag'),
                          ('7', 'constant.numeric.integer', 'brindlowFormInteger')]),
    ('  Scale.X = 1e3', [('1e3', 'constant.numeric.float', 'brindlowFormFloat')]),
    ('  Visible = false', [('false', 'constant.language.boolean', 'brindlowFormBoolean')]),
    ('  Caption = "Say \\"hi\\" \\x41"', [('"Say', 'string.quoted.double', 'brindlowFormString'),
                                        ('\\x41', 'constant.character.escape', 'brindlowFormEscape')]),
    ('  FormFactor.Devices = [Desktop, Phone]', [
        ('Desktop', 'constant.other.enum', 'brindlowFormIdent'),
        ('Phone', 'constant.other.enum', 'brindlowFormIdent')]),
    ('  `true` = 1', [('`true`', 'variable.other.property', 'brindlowFormQuotedName')]),
    ('  TCircle `my dot` {', [('TCircle', 'entity.name.type.class', 'brindlowFormClass'),
                             ('`my dot`', 'entity.name.tag', 'brindlowFormName')]),
    ('  Caption = "a # b" # note', [('# b', 'string.quoted.double', 'brindlowFormString'),
                                   ('# note', 'comment.line', 'brindlowFormComment')]),
]


def place(token, line):
    """Where `token` stands in `line` as a token of its own, not inside a longer name."""
    m = re.search(r'(?<![\w`])' + re.escape(token), line)
    return m.start()


def compile_grammar(grammar):
    """Every regex of the grammar, compiled; fails on one that Python cannot read."""
    def walk(node):
        if isinstance(node, dict):
            for key in ('match', 'begin', 'end'):
                if key in node:
                    node['_' + key] = re.compile(node[key])
            for value in list(node.values()):
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(grammar)


class TextMate:
    """Enough of a TextMate engine for a one-line grammar: the earliest match wins, the first
    pattern on a tie; a begin/end rule holds its patterns up to its end."""

    def __init__(self, grammar):
        self.grammar = grammar

    def expand(self, patterns):
        for p in patterns:
            if 'include' in p:
                yield from self.expand([self.grammar['repository'][p['include'][1:]]])
            elif 'patterns' in p and '_match' not in p and '_begin' not in p:
                yield from self.expand(p['patterns'])
            else:
                yield p

    def scopes(self, line):
        """The innermost scope of every character of `line`."""
        out = [''] * len(line)
        self.run(line, 0, len(line), list(self.expand(self.grammar['patterns'])), out, None)
        return out

    def run(self, line, pos, stop, patterns, out, end):
        while pos < stop:
            best = None
            if end is not None:
                m = end.search(line, pos)
                if m:
                    best = (m.start(), -1, None, m)
            for i, p in enumerate(patterns):
                m = (p.get('_match') or p['_begin']).search(line, pos)
                if m and (best is None or m.start() < best[0]):
                    best = (m.start(), i, p, m)
            if best is None:
                return stop
            _, _, p, m = best
            if p is None:
                return m.start()
            if '_match' in p:
                self.paint(out, m.start(), m.end(), p.get('name'))
                for group, capture in p.get('captures', {}).items():
                    g = int(group)
                    if m.group(g) is not None:
                        self.paint(out, m.start(g), m.end(g), capture['name'])
                pos = max(m.end(), pos + 1)
            else:
                inner = list(self.expand(p.get('patterns', [])))
                inside = self.run(line, m.end(), stop, inner, out, p['_end'])
                m2 = p['_end'].search(line, inside)
                close = m2.end() if m2 and m2.start() == inside else stop
                self.paint(out, m.start(), close, p.get('name'), under=True)
                pos = close

    @staticmethod
    def paint(out, start, end, name, under=False):
        if not name:
            return
        for k in range(start, end):
            if not under or not out[k]:
                out[k] = name


def doc_forms(source):
    """The forms of the two pages that show forms: blocks whose first line that is no comment
    names a class."""
    forms = []
    for page in ('forms.md', 'platform.md'):
        text = open(os.path.join(source, 'docs', page), encoding='utf-8').read()
        for block in re.findall(r'^```[^\n]*\n(.*?)^```', text, re.S | re.M):
            lines = [l for l in block.split('\n') if l and not l.startswith('#')]
            if lines and lines[0].startswith('T'):
                forms.append(block)
    return forms


def check_textmate(source, failures):
    path = os.path.join(source, 'editors', 'brindlow-form.tmLanguage.json')
    grammar = json.load(open(path, encoding='utf-8'))
    if grammar.get('scopeName') != 'source.brindlow-form' or 'form' not in grammar.get('fileTypes', []):
        failures.append('TextMate: scope name or file type wrong')
    compile_grammar(grammar)
    engine = TextMate(grammar)
    for line, expected in SAMPLE:
        got = engine.scopes(line)
        for token, scope, _ in expected:
            k = place(token, line)
            if not all(s.startswith(scope) for s in got[k:k + len(token)]):
                failures.append('TextMate: %r in %r is %r, expected %s' % (token, line, got[k], scope))
    forms = doc_forms(source)
    if len(forms) < 3:
        failures.append('TextMate: found %d forms in the docs, expected at least 3' % len(forms))
    # Across the docs' forms: every root and object header's class, every property name, every
    # colour and every string gets its scope, and nothing is left unscoped but blanks and '='.
    rules = [(re.compile(r'^\s*(T\w*) (\w+) \{'), 1, 'entity.name.type.class'),
             (re.compile(r'^\s*(T\w*) (\w+) \{'), 2, 'entity.name.tag'),
             (re.compile(r'^\s*([A-Za-z][\w.]*) ='), 1, 'variable.other.property'),
             (re.compile(r'= (x[0-9A-F]{8})'), 1, 'constant.other.color'),
             (re.compile(r'= ("[^"]*")'), 1, 'string.quoted.double'),
             (re.compile(r'(#.*)$'), 1, 'comment.line')]
    for form in forms:
        for line in form.split('\n'):
            got = engine.scopes(line)
            for rule, group, scope in rules:
                m = rule.search(line)
                if m and '"' not in line[:m.start(group)].replace(m.group(group), ''):
                    if not got[m.start(group)].startswith(scope):
                        failures.append('TextMate: %r in %r is %r, expected %s'
                                        % (m.group(group), line, got[m.start(group)], scope))
            for k, ch in enumerate(line):
                if not ch.isspace() and ch != '=' and not got[k]:
                    failures.append('TextMate: %r in %r has no scope' % (ch, line))
                    break


def check_vim(source, vim, failures):
    with tempfile.TemporaryDirectory() as tmp:
        sample = os.path.join(tmp, 'sample.form')
        with open(sample, 'w', encoding='utf-8') as f:
            f.write('\n'.join(line for line, _ in SAMPLE) + '\n')
        probes = []
        for n, (line, expected) in enumerate(SAMPLE, 1):
            for token, _, group in expected:
                probes.append((n, place(token, line) + 1, token, group))
        out = os.path.join(tmp, 'groups.txt')
        script = os.path.join(tmp, 'probe.vim')
        with open(script, 'w', encoding='utf-8') as f:
            f.write('let s:out = [&filetype, get(b:, "current_syntax", "")]\n')
            for n, col, _, _ in probes:
                f.write('call add(s:out, synIDattr(synID(%d, %d, 1), "name"))\n' % (n, col))
            f.write("call writefile(s:out, '%s')\nqa!\n" % out)
        # The files as a user installs them: the folder on the runtime path, detection by name.
        result = subprocess.run(
            [vim, '-Es', '-u', 'NONE', '-N', '-i', 'NONE',
             '-c', 'set rtp^=' + os.path.join(source, 'editors', 'vim'),
             '-c', 'filetype on', '-c', 'syntax on', '-c', 'edit ' + sample,
             '-c', 'source ' + script],
            capture_output=True, text=True, timeout=60)
        if result.returncode != 0 or result.stdout.strip() or result.stderr.strip():
            failures.append('Vim: exit %d, output %r %r'
                            % (result.returncode, result.stdout, result.stderr))
        if not os.path.exists(out):
            failures.append('Vim: wrote no groups')
            return
        got = open(out, encoding='utf-8').read().split('\n')
        if got[:2] != ['brindlowform', 'brindlowform']:
            failures.append('Vim: file type and syntax are %r' % got[:2])
        for (n, col, token, group), name in zip(probes, got[2:]):
            if name != group:
                failures.append('Vim: %r on line %d is %r, expected %s' % (token, n, name, group))


def main():
    source = sys.argv[1]
    failures = []
    check_textmate(source, failures)
    if len(sys.argv) > 2:
        check_vim(source, sys.argv[2], failures)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
