/*
 * void __cdecl OrviaCallRoutineI686(OrviaRoutine routine, INT32 a, INT32 b, INT32 c)
 *
 * Calls an application routine with (a, b, c) on i686, where a routine may
 * remove its arguments itself (WINAPI, and then as many as it declares) or
 * leave them to the caller (the C convention).  The stack pointer is kept in
 * the frame pointer, which both conventions preserve, and put back after the
 * call, so what the routine removed does not matter.  Beyond the three
 * arguments lie zeroed words that a routine declaring more arguments reads
 * (and may overwrite) instead of this function's own frame.
 */
#if defined(__i386__)
        .text
        .globl  _OrviaCallRoutineI686
        .def    _OrviaCallRoutineI686; .scl 2; .type 32; .endef
        .p2align 4
_OrviaCallRoutineI686:
        .cfi_startproc
        pushl   %ebp
        .cfi_def_cfa_offset 8
        .cfi_offset %ebp, -8
        movl    %esp, %ebp
        .cfi_def_cfa_register %ebp
        /* 3 arguments and 17 spare words, aligned to 16 bytes for the routine. */
        subl    $80, %esp
        andl    $-16, %esp
        xorl    %eax, %eax
        movl    $20, %ecx
1:      movl    %eax, -4(%esp,%ecx,4)
        loop    1b
        movl    12(%ebp), %eax
        movl    %eax, 0(%esp)
        movl    16(%ebp), %eax
        movl    %eax, 4(%esp)
        movl    20(%ebp), %eax
        movl    %eax, 8(%esp)
        call    *8(%ebp)
        movl    %ebp, %esp
        .cfi_def_cfa_register %esp
        popl    %ebp
        .cfi_def_cfa_offset 4
        .cfi_restore %ebp
        ret
        .cfi_endproc
#endif
