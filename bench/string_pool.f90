! NUL-terminated copies of a 64-character value: TRIM and a NUL into a new
! deferred-length string, once per pass.
!   gf_string_pool COPIES
program string_pool
  implicit none
  character(len=64) :: value
  character(len=:), allocatable :: text
  character(len=16) :: arg
  integer(8) :: copies, k, total

  call get_command_argument(1, arg); read (arg, *) copies
  value = 'a file name of some length, blank padded'
  total = 0
  do k = 0, copies - 1
    value(1:1) = achar(iachar('a') + int(iand(k, 15_8)))
    text = trim(value) // achar(0)
    total = total + len(text) - 1 + iachar(text(1:1))
    deallocate (text)
  end do
  print '(i0)', total
end program
