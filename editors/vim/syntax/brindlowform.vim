" Vim syntax file for Brindlow forms in their text form (*.form): objects with a class and a
" name, dotted property names, strings, numbers, colours, Booleans, enumeration values, sets and
" collections, and comments from '#' to the end of the line.
if exists("b:current_syntax")
  finish
endif

syn case match

" Values. Later rules win where several match at one place, so the general identifier comes
" first and the particular forms of a word after it.
syn match brindlowFormIdent /\<[A-Za-z_][A-Za-z0-9_]*\>/
syn match brindlowFormInteger /-\=\<\d\+\>/
syn match brindlowFormFloat /-\=\<\d\+\%(\.\d\+\%([eE][+-]\=\d\+\)\=\|[eE][+-]\=\d\+\)\>/
syn match brindlowFormFloat /-\=\<\%(inf\|nan\)\>/
syn match brindlowFormTag /\<\%(int8\|int16\|int32\|ext\)\ze\s*(/
syn match brindlowFormColor /\<x\x\{8}\>/
syn keyword brindlowFormBoolean true false
syn region brindlowFormString start=/"/ skip=/\\\\\|\\"/ end=/"/ contains=brindlowFormEscape oneline
syn match brindlowFormEscape /\\\%(x\x\x\|["\\]\)/ contained
syn region brindlowFormSet matchgroup=brindlowFormDelimiter start=/\[/ end=/\]/ contains=brindlowFormIdent oneline

" Names: a property's dotted name before its '=', an object's class and name before its '{'.
syn match brindlowFormProperty /\<[A-Za-z_][A-Za-z0-9_]*\%(\.[A-Za-z_][A-Za-z0-9_]*\)*\ze\s*=/
syn match brindlowFormQuotedName /`\%([^`\\]\|\\.\)*`/
syn match brindlowFormHeader /^\s*\zs[A-Za-z_][A-Za-z0-9_]*\%(\s\+\%([A-Za-z_][A-Za-z0-9_]*\|`\%([^`\\]\|\\.\)*`\)\)\=\ze\s*{/ contains=brindlowFormClass,brindlowFormName
syn match brindlowFormClass /\<[A-Za-z_][A-Za-z0-9_]*/ contained
syn match brindlowFormName /\s\zs\%([A-Za-z_][A-Za-z0-9_]*\|`\%([^`\\]\|\\.\)*`\)\ze\s*{/ contained

syn match brindlowFormComment /#.*$/

hi def link brindlowFormComment Comment
hi def link brindlowFormClass Type
hi def link brindlowFormName Identifier
hi def link brindlowFormProperty Identifier
hi def link brindlowFormQuotedName Identifier
hi def link brindlowFormString String
hi def link brindlowFormEscape SpecialChar
hi def link brindlowFormInteger Number
hi def link brindlowFormFloat Float
hi def link brindlowFormTag Function
hi def link brindlowFormColor Constant
hi def link brindlowFormBoolean Boolean
hi def link brindlowFormIdent Constant
hi def link brindlowFormDelimiter Delimiter

let b:current_syntax = "brindlowform"
