" Brindlow forms in their text form.
autocmd BufRead,BufNewFile *.form setfiletype brindlowform
